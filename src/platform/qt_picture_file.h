#pragma once

#include <QImage>
#include <QString>
#include <string>

namespace qn {

// Whose a picture is: the program's own (the splash, the wizard's book, as installed) may
// be read by the quick reader of plain PNG files (DecodePlainPng); a picture the writer
// gives, which may come from anywhere, is decoded by Qt's readers alone.
enum class PictureOrigin { kWriter, kProgram };

// Decodes the picture file at `path` for showing. The file is opened as a regular file
// and must be no larger than read_limits::kPicture, or it is refused with FileError as
// ReadWholeFile refuses one (a pipe is never waited for, a device never read). A file Qt
// cannot decode gives a null image, with Qt's reason in `decodeError` when given.
QImage ReadPictureFile(const std::string& path, QString* decodeError = nullptr,
                       PictureOrigin origin = PictureOrigin::kWriter);

// The picture, or a null image when it is refused or cannot be decoded.
QImage ReadPictureFileOrNull(const std::string& path, PictureOrigin origin = PictureOrigin::kWriter);

}  // namespace qn
