#include "frontends/qt/form_font.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QResource>
#include <QStringList>
#include <QWidget>

#include "form/inventory.h"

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

QFont formFont()
{
    // The stand-in for the classic 8-point dialog font: WenQuanYi Micro Hei,
    // cut to our texts. It draws Latin and Chinese alike, with Latin glyphs
    // narrow enough for the small boxes and a line that fits the 13-pixel
    // labels. Unhinted, as Debian's fontconfig rule draws the installed one.
    // The system's font stays behind it for any character a locale brings
    // that the cut lacks (a decimal separator of its own); its family is
    // taken once, before the application's font may become this one. Only
    // names are kept: a QFont outliving the application is not safe.
    static const QStringList families = [] {
        QStringList names{QGuiApplication::font().family()};
        if (const QString own = formFontFamily(); !own.isEmpty())
            names.prepend(own);
        return names;
    }();
    QFont face = QGuiApplication::font();
    face.setFamilies(families);
    face.setHintingPreference(QFont::PreferNoHinting);
    face.setPointSize(8);
    return face;
}

void applyControlFont(QWidget& widget, const ControlSpec& control)
{
    if (control.bold || control.underline || control.pointSize != 8) {
        QFont font = widget.font();
        font.setBold(control.bold);
        font.setUnderline(control.underline);
        font.setPointSize(control.pointSize);
        widget.setFont(font);
    }
}

int captionWidth(const QLabel& label)
{
    return label.fontMetrics()
        .boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::TextExpandTabs, label.text())
        .width();
}

}  // namespace tovalin
