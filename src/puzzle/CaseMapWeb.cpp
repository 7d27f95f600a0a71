// The browser build carries no ICU: the C library's Unicode case map, which is the same simple
// one-letter-for-one mapping.
#include <cwctype>

#include "puzzle/TextFields.h"

namespace ws::text {

uint32_t UpperNonAscii(uint32_t cp) {
    return uint32_t(std::towupper(wint_t(cp)));
}

}  // namespace ws::text
