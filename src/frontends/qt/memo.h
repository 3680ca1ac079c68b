#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace tovalin {

// The read-only parameter memo. Its text is a row of blank-separated fields
// ("CPUSpeed:2.66GHz Cores:4 ..."), and a line may end only at a blank, so
// that a field is never split at its colon as Qt's line breaking would
// split it. The memo shows its text with the blanks where lines end turned
// into line separators, one character for one, and hands the text itself,
// blanks and all, to the clipboard and to screen readers.
class Memo final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit Memo(QWidget* parent = nullptr);

    void setMemoText(const QString& text);
    const QString& memoText() const { return text_; }

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void wrapAtBlanks();

    QString text_;
    QString shown_;  // text_ with the blanks that end a line made line separators
};

}  // namespace tovalin
