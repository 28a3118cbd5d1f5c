#pragma once

// Small docx and odt documents made in memory for the tests of the document readers.

#include <zip.h>

#include <string>
#include <utility>
#include <vector>

namespace qn::test {

// A zip archive in memory holding `entries` (name, content), written by libzip.
inline std::string Zip(const std::vector<std::pair<std::string, std::string>>& entries,
                       zip_int32_t method = ZIP_CM_DEFLATE)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    for (const auto& [name, content] : entries) {
        zip_source_t* source = zip_source_buffer_create(content.data(), content.size(), 0, &error);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), method, 0);
    }
    zip_close(archive);
    std::string bytes;
    zip_source_open(buffer);
    char chunk[4096];
    for (zip_int64_t got; (got = zip_source_read(buffer, chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, static_cast<std::size_t>(got));
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

// The one entry of a zip archive held in `bytes`; empty when the archive or the entry is
// not there.
inline std::string Unzip(const std::string& bytes, const std::string& name)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_t* archive = zip_open_from_source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error), 0, &error);
    if (archive == nullptr) return {};
    zip_file_t* file = zip_fopen(archive, name.c_str(), 0);
    // A part the archive lacks fails the caller's comparison, not the test program.
    if (file == nullptr) {
        zip_discard(archive);
        return "(no " + name + ")";
    }
    std::string content;
    char chunk[4096];
    for (zip_int64_t got; (got = zip_fread(file, chunk, sizeof chunk)) > 0;) {
        content.append(chunk, static_cast<std::size_t>(got));
    }
    zip_fclose(file);
    zip_discard(archive);
    return content;
}

inline constexpr const char* kWordNamespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// word/document.xml with `body` inside w:body.
inline std::string DocumentXml(const std::string& body)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document xmlns:w=\"") +
           kWordNamespace +
           "\" xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"><w:body>" + body +
           "</w:body></w:document>";
}

inline std::string Docx(const std::string& body)
{
    return Zip({{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", DocumentXml(body)}});
}

// An odt whose content.xml has the automatic styles `styles` and the body `text`.
inline std::string Odt(const std::string& styles, const std::string& text)
{
    return Zip({{"mimetype", "application/vnd.oasis.opendocument.text"},
                {"content.xml",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                 "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                 "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                 "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                 "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\">"
                 "<office:automatic-styles>" +
                     styles + "</office:automatic-styles><office:body><office:text>" + text +
                     "</office:text></office:body></office:document-content>"}});
}

// An odt whose text style "T1" is italic.
inline std::string ItalicOdt(const std::string& text)
{
    return Odt("<style:style style:name=\"T1\" style:family=\"text\">"
               "<style:text-properties fo:font-style=\"italic\"/></style:style>",
               text);
}

}  // namespace qn::test
