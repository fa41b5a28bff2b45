// Writing a file so that the old one stays whole unless the new one is complete.
#pragma once

#include <QSaveFile>
#include <QString>
#include <string>

namespace hw {

// Through a QSaveFile, unbuffered, checking each write's own count: Qt 6.4's
// buffered flush takes a short write (a full disk, the file size limit) for
// success and would commit a cut file. Returns the reason of a failure, empty
// on success.
inline QString WriteWholeFile(const QString& path, const std::string& bytes) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return out.errorString();
    const char* data = bytes.data();
    auto left = static_cast<qint64>(bytes.size());
    while (left > 0) {
        const qint64 n = out.write(data, left);
        if (n <= 0) return out.errorString();
        data += n;
        left -= n;
    }
    if (!out.commit()) return out.errorString();
    return {};
}

}  // namespace hw
