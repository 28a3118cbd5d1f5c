#pragma once

namespace qn {

// The characters of the bytes 0x80-0xFF in a Windows code page (1250, 1251, 1252, 1253,
// 1254 or 1257), 0 where the code page leaves a byte undefined; nullptr for a code page
// this table does not know.
const char16_t* CodePageHighHalf(int codePage);

}  // namespace qn
