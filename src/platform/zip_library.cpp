// libzip, loaded when the program first reads or writes a zip package (a docx or odt
// document, a compiled book), not when it starts: starting the windows, and every
// command that touches no such file, then costs neither libzip nor the libraries it
// brings along (libcrypto, libbz2). Each libzip function the program calls is defined
// here and passes the call on to the library's own, looked up once; a function newly
// called elsewhere needs its line below, or the program does not link.
//
// Without the library (a broken installation) the first call throws FileError, which
// the reading or writing of that one file reports as its failure.
#include "platform/core_text.h"
#include "platform/file_error.h"

#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <zip.h>

namespace {

void* Library()
{
    static void* const library = ::dlopen(QN_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = ::dlerror();
        throw qn::FileError(qn::FillText(
            qn::CoreText("qn::ZipLibrary", "Documents in zip packages (docx, odt) cannot be read or written: the zip "
                                           "library %1 cannot be loaded (%2)."),
            {QN_LIBZIP_SONAME, reason != nullptr ? reason : ""}));
    }
    return library;
}

template <typename Function>
Function Find(const char* name)
{
    void* found = ::dlsym(Library(), name);
    if (found == nullptr)
        throw qn::FileError(qn::FillText(
            qn::CoreText("qn::ZipLibrary", "Documents in zip packages (docx, odt) cannot be read or written: the zip "
                                           "library %1 cannot be loaded (%2)."),
            {QN_LIBZIP_SONAME, name}));
    return reinterpret_cast<Function>(found);
}

}  // namespace

#define QN_FORWARD(result, name, parameters, arguments)                                \
    extern "C" result name parameters                                                  \
    {                                                                                  \
        static const auto function = Find<result(*) parameters>(#name);                \
        return function arguments;                                                     \
    }

QN_FORWARD(int, zip_close, (zip_t* a), (a))
QN_FORWARD(void, zip_discard, (zip_t* a), (a))
QN_FORWARD(int, zip_error_code_zip, (const zip_error_t* a), (a))
QN_FORWARD(void, zip_error_fini, (zip_error_t* a), (a))
QN_FORWARD(void, zip_error_init, (zip_error_t* a), (a))
QN_FORWARD(const char*, zip_error_strerror, (zip_error_t* a), (a))
QN_FORWARD(int, zip_fclose, (zip_file_t* a), (a))
QN_FORWARD(zip_int64_t, zip_file_add, (zip_t* a, const char* b, zip_source_t* c, zip_flags_t d), (a, b, c, d))
QN_FORWARD(zip_error_t*, zip_file_get_error, (zip_file_t* a), (a))
QN_FORWARD(int, zip_file_set_dostime, (zip_t* a, zip_uint64_t b, zip_uint16_t c, zip_uint16_t d, zip_flags_t e), (a, b, c, d, e))
QN_FORWARD(zip_file_t*, zip_fopen_index, (zip_t* a, zip_uint64_t b, zip_flags_t c), (a, b, c))
QN_FORWARD(zip_int64_t, zip_fread, (zip_file_t* a, void* b, zip_uint64_t c), (a, b, c))
QN_FORWARD(zip_error_t*, zip_get_error, (zip_t* a), (a))
QN_FORWARD(zip_int64_t, zip_name_locate, (zip_t* a, const char* b, zip_flags_t c), (a, b, c))
QN_FORWARD(zip_t*, zip_open_from_source, (zip_source_t* a, int b, zip_error_t* c), (a, b, c))
QN_FORWARD(int, zip_set_file_compression, (zip_t* a, zip_uint64_t b, zip_int32_t c, zip_uint32_t d), (a, b, c, d))
QN_FORWARD(zip_source_t*, zip_source_buffer, (zip_t* a, const void* b, zip_uint64_t c, int d), (a, b, c, d))
QN_FORWARD(zip_source_t*, zip_source_buffer_create, (const void* a, zip_uint64_t b, int c, zip_error_t* d), (a, b, c, d))
QN_FORWARD(int, zip_source_close, (zip_source_t* a), (a))
QN_FORWARD(zip_error_t*, zip_source_error, (zip_source_t* a), (a))
QN_FORWARD(zip_source_t*, zip_source_filep_create, (FILE* a, zip_uint64_t b, zip_int64_t c, zip_error_t* d), (a, b, c, d))
QN_FORWARD(void, zip_source_free, (zip_source_t* a), (a))
QN_FORWARD(void, zip_source_keep, (zip_source_t* a), (a))
QN_FORWARD(int, zip_source_open, (zip_source_t* a), (a))
QN_FORWARD(zip_int64_t, zip_source_read, (zip_source_t* a, void* b, zip_uint64_t c), (a, b, c))
QN_FORWARD(int, zip_source_seek, (zip_source_t* a, zip_int64_t b, int c), (a, b, c))
QN_FORWARD(zip_int64_t, zip_source_tell, (zip_source_t* a), (a))
QN_FORWARD(int, zip_stat_index, (zip_t* a, zip_uint64_t b, zip_flags_t c, zip_stat_t* d), (a, b, c, d))
QN_FORWARD(void, zip_stat_init, (zip_stat_t* a), (a))
