#include "frontends/qt/memo.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMimeData>
#include <QTextCursor>

namespace tovalin {

Memo::Memo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A field wider than the whole memo still breaks inside itself; every
    // other line ends at a blank chosen below.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Qt's default of 4 leaves 119 of the memo's 129 pixels for text, and
    // the widest clock field, "CPUSpeed:2.53-2.93GHz", needs 120.
    document()->setDocumentMargin(2);
}

void Memo::setMemoText(const QString& text)
{
    text_ = text;
    wrapAtBlanks();
}

void Memo::wrapAtBlanks()
{
    // Greedy, as a memo has always filled its lines: each line takes fields
    // while the line, measured whole as Qt will shape it, fits the width.
    const qreal width = viewport()->width() - 2 * document()->documentMargin() -
        1;  // the caret's pixel at the end of a line
    const QFontMetricsF metrics(font());
    QString shown = text_;
    qsizetype lineStart = 0;
    qsizetype lastBlank = -1;
    for (qsizetype i = 0; i <= shown.size(); ++i) {
        if (i < shown.size() && shown[i] != u' ')
            continue;
        if (lastBlank >= lineStart &&
            metrics.horizontalAdvance(shown.mid(lineStart, i - lineStart)) > width) {
            shown[lastBlank] = QChar::LineSeparator;
            lineStart = lastBlank + 1;
        }
        lastBlank = i;
    }
    if (shown != shown_ || toPlainText().isEmpty() != shown.isEmpty()) {
        shown_ = shown;
        setPlainText(shown);
    }
}

QMimeData* Memo::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(
        text_.mid(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()));
    return data;
}

void Memo::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    wrapAtBlanks();
}

void Memo::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        wrapAtBlanks();
}

}  // namespace tovalin
