#pragma once

namespace zelta {

// Resource numbers of the texts more than one program quotes (the texts are in
// common/Texts.cpp).
namespace common_text {
// "The %s File you are opening was created by a newer version program than the one you are using. ..."
constexpr int kNewerFormat = 264;
// "it is %s, not a regular file, and a save replaces only a regular file"
constexpr int kNotRegularFile = 630;
// "it is the file being read, %s"
constexpr int kIsTheInput = 631;
}  // namespace common_text

}  // namespace zelta
