#include "race/records/HALVOPlane.h"

namespace zelta {

const char* const kPlaneTypes[15] = {"Unknown", "AT-6",     "Corsair", "Hurricane", "Me-109",
                                     "P-39",    "P-38",     "P-40",    "P-47",      "P-51",
                                     "P-63",    "Spitfire", "T-34",    "Yak",       "Zero"};
const char* const kPlaneColours[11] = {"Unknown", "Black", "Blue",   "Camo",  "Green", "Orange",
                                       "Purple",  "Red",   "Silver", "White", "Yellow"};
// "Thunder Tiger" stands twice; the list is kept as directors know it.
const char* const kPlaneEngines[12] = {"Unknown",       "Saito",       "Nelson", "Jett",
                                       "Thunder Tiger", "Super Tigre", "OS 2C",  "OS 4C",
                                       "YS 2C",         "YS 4C",       "Magnum", "Thunder Tiger"};

// Body: backup, safety checked, pilot, number, type, colour, engine, multi
// engine, then a fixed reserve (10 blanks, 15 ints, 2 eight-byte values,
// 5 ints) and the format. The reserve is present in every version.
void HALVOPlane::Serialize(Archive& ar) {
  ar.Int(backup);
  ar.Int(safetyChecked);
  ar.Int(pilot);
  ar.Int(number);
  ar.Str(type);
  ar.Str(colour);
  ar.Str(engine);
  ar.Int(multiEngine);
  ar.Blanks(10);
  ar.ZeroInts(15);
  ar.Zeros8(2);
  ar.ZeroInts(5);
  if (ar.IsStoring()) {
    ar.WriteInt(kRecordFormat);
  } else {
    format = ar.ReadInt();
  }
}

void HALVOPlane::Assign(const HALVOPlane& other) {
  if (&other == this) return;
  backup = other.backup;
  type = other.type;
  colour = other.colour;
  engine = other.engine;
  pilot = other.pilot;
  number = other.number;
  safetyChecked = other.safetyChecked;
  multiEngine = other.multiEngine;
}

bool HALVOPlane::Differs(const HALVOPlane& other) const {
  return backup != other.backup || safetyChecked != other.safetyChecked || multiEngine != other.multiEngine ||
         pilot != other.pilot || number != other.number || type != other.type || colour != other.colour ||
         engine != other.engine;
}

}  // namespace zelta
