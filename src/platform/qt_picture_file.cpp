#include "platform/qt_picture_file.h"

#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/qt_plain_png.h"
#include "platform/qt_text.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cerrno>
#include <cstdint>
#include <sys/stat.h>

namespace qn {

QImage ReadPictureFile(const std::string& path, QString* decodeError, PictureOrigin origin)
{
    const UniqueFd fd = OpenRegularFile(path, "Cannot read");
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) throw FileError::FromErrno("Cannot read", path, errno);
    if (static_cast<std::uintmax_t>(info.st_size) > read_limits::kPicture)
        throw RefusedFileError(
            ToStdString(QCoreApplication::translate("qn::PictureFile", "Cannot read \"%1\": it is larger than %2")
                  .arg(ToQString(path), ToQString(SizeText(read_limits::kPicture)))));
    // Qt reads the descriptor already checked, not the name again, which could be a pipe by now.
    QFile file;
    if (!file.open(fd.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        throw FileError(ToStdString(QCoreApplication::translate("qn::PictureFile", "Cannot read \"%1\": %2")
                              .arg(ToQString(path), file.errorString())));
    // Read at most what the limit allows, should the file have grown since.
    QByteArray bytes = file.read(static_cast<qint64>(read_limits::kPicture));
    if (origin == PictureOrigin::kProgram)
        if (auto plain = DecodePlainPng({bytes.constData(), static_cast<std::size_t>(bytes.size())}))
            return *std::move(plain);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The name's extension helps for formats that cannot be told by their content.
    reader.setFormat(QFileInfo(ToQString(path)).suffix().toLower().toLatin1());
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull() && decodeError != nullptr) *decodeError = reader.errorString();
    return image;
}

QImage ReadPictureFileOrNull(const std::string& path, PictureOrigin origin)
{
    try {
        return ReadPictureFile(path, nullptr, origin);
    } catch (const FileError&) {
        return {};
    }
}

}  // namespace qn
