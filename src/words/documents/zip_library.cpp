// libzip, loaded when a zip is first read or written (a docx, an odt, an epub, a pack),
// not at start: it brings libbz2, libz and libcrypto with it, whose loading and
// linking would be most of what a search of kept texts costs. Each function of it that
// the program calls is defined here and passes the call on; the program is not linked
// with the library itself.
#include "platform/shared_library.h"

#include <zip.h>

#define QN_PASS_ON_LIBRARY QN_LIBZIP_SONAME

QN_PASS_ON(int, zip_close, (zip_t* a), (a))
QN_PASS_ON(void, zip_discard, (zip_t* a), (a))
QN_PASS_ON(int, zip_error_code_zip, (const zip_error_t* a), (a))
QN_PASS_ON(void, zip_error_fini, (zip_error_t* a), (a))
QN_PASS_ON(void, zip_error_init, (zip_error_t* a), (a))
QN_PASS_ON(const char*, zip_error_strerror, (zip_error_t* a), (a))
QN_PASS_ON(int, zip_fclose, (zip_file_t* a), (a))
QN_PASS_ON(zip_int64_t, zip_file_add, (zip_t* a, const char* b, zip_source_t* c, zip_flags_t d), (a, b, c, d))
QN_PASS_ON(zip_error_t*, zip_file_get_error, (zip_file_t* a), (a))
QN_PASS_ON(int, zip_file_set_dostime, (zip_t* a, zip_uint64_t b, zip_uint16_t c, zip_uint16_t d, zip_flags_t e),
           (a, b, c, d, e))
QN_PASS_ON(zip_file_t*, zip_fopen, (zip_t* a, const char* b, zip_flags_t c), (a, b, c))
QN_PASS_ON(zip_file_t*, zip_fopen_index, (zip_t* a, zip_uint64_t b, zip_flags_t c), (a, b, c))
QN_PASS_ON(zip_int64_t, zip_fread, (zip_file_t* a, void* b, zip_uint64_t c), (a, b, c))
QN_PASS_ON(zip_error_t*, zip_get_error, (zip_t* a), (a))
QN_PASS_ON(const char*, zip_get_name, (zip_t* a, zip_uint64_t b, zip_flags_t c), (a, b, c))
QN_PASS_ON(zip_int64_t, zip_get_num_entries, (zip_t* a, zip_flags_t b), (a, b))
QN_PASS_ON(zip_int64_t, zip_name_locate, (zip_t* a, const char* b, zip_flags_t c), (a, b, c))
QN_PASS_ON(zip_t*, zip_open_from_source, (zip_source_t* a, int b, zip_error_t* c), (a, b, c))
QN_PASS_ON(int, zip_set_file_compression, (zip_t* a, zip_uint64_t b, zip_int32_t c, zip_uint32_t d), (a, b, c, d))
QN_PASS_ON(zip_source_t*, zip_source_buffer, (zip_t* a, const void* b, zip_uint64_t c, int d), (a, b, c, d))
QN_PASS_ON(zip_source_t*, zip_source_buffer_create, (const void* a, zip_uint64_t b, int c, zip_error_t* d),
           (a, b, c, d))
QN_PASS_ON(int, zip_source_close, (zip_source_t* a), (a))
QN_PASS_ON(zip_error_t*, zip_source_error, (zip_source_t* a), (a))
QN_PASS_ON(zip_source_t*, zip_source_filep_create, (FILE* a, zip_uint64_t b, zip_int64_t c, zip_error_t* d),
           (a, b, c, d))
QN_PASS_ON(void, zip_source_free, (zip_source_t* a), (a))
QN_PASS_ON(void, zip_source_keep, (zip_source_t* a), (a))
QN_PASS_ON(int, zip_source_open, (zip_source_t* a), (a))
QN_PASS_ON(zip_int64_t, zip_source_read, (zip_source_t* a, void* b, zip_uint64_t c), (a, b, c))
QN_PASS_ON(int, zip_source_seek, (zip_source_t* a, zip_int64_t b, int c), (a, b, c))
QN_PASS_ON(zip_int64_t, zip_source_tell, (zip_source_t* a), (a))
QN_PASS_ON(int, zip_stat_index, (zip_t* a, zip_uint64_t b, zip_flags_t c, zip_stat_t* d), (a, b, c, d))
QN_PASS_ON(void, zip_stat_init, (zip_stat_t* a), (a))
