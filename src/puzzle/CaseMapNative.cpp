/*
 * Upper-cases one code point with ICU's simple one-to-one mapping.
 */
#include <unicode/uchar.h>

#include "puzzle/TextFields.h"

namespace ws::text {

uint32_t UpperNonAscii(uint32_t cp) {
    return uint32_t(u_toupper(UChar32(cp)));
}

}  // namespace ws::text
