#include "shell/qt/form_font.h"

#include <QFontDatabase>
#include <QResource>
#include <QStringList>

namespace tovalin {

QString formFontFamily()
{
    static const QString family = [] {
        // Stored uncompressed: the font database reads it where it lies in
        // the executable, without a copy.
        const QResource resource(QString::fromLatin1(kFormFontResource));
        if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
            return QString();
        const int id = QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                    static_cast<qsizetype>(resource.size())));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.front();
    }();
    return family;
}

}  // namespace tovalin
