// The number list editor (the panel's `Memo`): a QScintilla editor without gutter, in a
// fixed-width font, with the caret allowed past line ends, Alt-drag column selection, auto
// indent, tabs as spaces and smart tabs, a scroll hint, and trailing blanks kept out of the
// text. Its cut, from whichever path, is followed by the delete-line command, so each cut
// hands out one line of the list.
#pragma once

#include <Qsci/qsciscintilla.h>

#include <string_view>

class NumberListMemo : public QsciScintilla {
    Q_OBJECT

public:
    explicit NumberListMemo(QWidget* parent = nullptr);

    // Replaces the whole text with `utf8`, handed to the editor in one piece; not undoable,
    // and the undo history is emptied. The caret goes to the start.
    void SetListText(std::string_view utf8);
    void ClearList() { SetListText({}); }

    // The cut command. Every cut ends here: the key map's cut keys (Ctrl+X, Shift+Del), the
    // context menu and calls from code. Moves a selection to the clipboard (nothing selected:
    // the clipboard is left alone), then runs DeleteLine(); the two undo as one step.
    void cut() override;

    // The delete-line command: drops the selection, then removes the caret's line. A single
    // empty line stays as it is; a single non-empty line is emptied; the last line is removed
    // with the line break before it. The caret goes to column 1 of the same line number, or
    // of the new last line. Undoable.
    void DeleteLine();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    long Call(unsigned int message, unsigned long wParam = 0, long lParam = 0) const {
        return SendScintilla(message, wParam, lParam);
    }
    bool IsCutKey(const QKeyEvent* event) const;
    bool CaretAloneAtLineEnd() const;
    int CaretColumn() const;
    int SmartTabColumn(int caretColumn) const;
    void AdvanceCaretTo(int column);
    void ShowScrollHint(int firstVisibleLine);
};
