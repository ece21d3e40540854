#include "kel/KelHolders.h"

namespace zelta {

// Out of line so that the classes (and their type information) live in the library.
CKelPrtCListViewReport::CKelPrtCListViewReport() = default;
CKelPrtCListViewReport::~CKelPrtCListViewReport() = default;
CKelBusCard::CKelBusCard() = default;
CKelBusCard::~CKelBusCard() = default;

}  // namespace zelta
