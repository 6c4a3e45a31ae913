#include "main_window/number_list/number_list_memo.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QCursor>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>

#include <cstdint>
#include <string>

namespace {

constexpr double FontPixels = 13;
constexpr int ScrollColumns = 1024;

bool IsBlank(long c) {
    return c == ' ' || c == '\t';
}

} // namespace

NumberListMemo::NumberListMemo(QWidget* parent) : QsciScintilla(parent) {
    // The list needs no styles per character; a document without them takes half the memory
    // for millions of lines. It comes first: the settings below belong to the document.
    const long plain = Call(SCI_CREATEDOCUMENT, 0, SC_DOCUMENTOPTION_STYLES_NONE);
    Call(SCI_SETDOCPOINTER, 0, plain);
    Call(SCI_RELEASEDOCUMENT, 0, plain);
    setUtf8(true);
    setEolMode(EolUnix);
    for (int margin = 0; margin < margins(); ++margin)
        setMarginWidth(margin, 0);

    // Scintilla sizes fonts in points; this gives 13 pixels on any screen.
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(FontPixels * 72.0 / logicalDpiY());
    setFont(font);

    Call(SCI_SETSCROLLWIDTHTRACKING, 0);
    Call(SCI_SETSCROLLWIDTH, ScrollColumns * SendScintilla(SCI_TEXTWIDTH, std::uintptr_t(0), "X"));
    Call(SCI_SETVIRTUALSPACEOPTIONS, SCVS_RECTANGULARSELECTION | SCVS_USERACCESSIBLE);
    setAutoIndent(true);
    setIndentationsUseTabs(false);

    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, &NumberListMemo::ShowScrollHint);
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [] { QToolTip::hideText(); });
}

void NumberListMemo::SetListText(std::string_view utf8) {
    const long linesBefore = Call(SCI_GETLINECOUNT);
    const bool changes = !utf8.empty() || Call(SCI_GETLENGTH) > 0;
    // QScintilla copies, and converts to UTF-16, the text of every change it is told of: a
    // list of millions of lines goes in unannounced, and the change is announced after.
    const long eventMask = Call(SCI_GETMODEVENTMASK);
    Call(SCI_SETMODEVENTMASK, 0);
    Call(SCI_SETUNDOCOLLECTION, 0);
    Call(SCI_CLEARALL);
    if (!utf8.empty())
        SendScintilla(SCI_APPENDTEXT, std::uintptr_t(utf8.size()), utf8.data());
    Call(SCI_EMPTYUNDOBUFFER);
    Call(SCI_SETUNDOCOLLECTION, 1);
    Call(SCI_SETMODEVENTMASK, eventMask);
    if (changes)
        emit textChanged();
    if (Call(SCI_GETLINECOUNT) != linesBefore)
        emit linesChanged();
}

void NumberListMemo::cut() {
    Call(SCI_BEGINUNDOACTION);
    if (!Call(SCI_GETSELECTIONEMPTY))
        QsciScintilla::cut();
    DeleteLine();
    Call(SCI_ENDUNDOACTION);
}

void NumberListMemo::DeleteLine() {
    const long caret = Call(SCI_GETCURRENTPOS);
    Call(SCI_SETEMPTYSELECTION, caret);
    const long lines = Call(SCI_GETLINECOUNT);
    const long line = Call(SCI_LINEFROMPOSITION, caret);
    long from = 0;
    long to = Call(SCI_GETLENGTH);
    long caretLine = 0;
    if (lines > 1 && line < lines - 1) {
        from = Call(SCI_POSITIONFROMLINE, line);
        to = Call(SCI_POSITIONFROMLINE, line + 1);
        caretLine = line;
    } else if (lines > 1) {
        // The last line goes with the line break before it, so no empty line is left behind.
        from = Call(SCI_GETLINEENDPOSITION, line - 1);
        caretLine = line - 1;
    }
    if (to > from)
        Call(SCI_DELETERANGE, from, to - from);
    Call(SCI_GOTOPOS, Call(SCI_POSITIONFROMLINE, caretLine));
}

void NumberListMemo::keyPressEvent(QKeyEvent* event) {
    if (IsCutKey(event)) {
        cut();
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool oneCaret = Call(SCI_GETSELECTIONS) == 1 && Call(SCI_GETSELECTIONEMPTY);
    if (event->key() == Qt::Key_Tab && modifiers == Qt::NoModifier && oneCaret) {
        const int column = CaretColumn();
        const int smart = SmartTabColumn(column);
        AdvanceCaretTo(smart > column ? smart : (column / tabWidth() + 1) * tabWidth());
        event->accept();
        return;
    }
    // A blank typed at the end of a line only moves the caret; typing on after it fills the
    // gap, so lines never end in blanks that were typed there.
    if (event->key() == Qt::Key_Space && (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier &&
        oneCaret && CaretAloneAtLineEnd() && !overwriteMode()) {
        AdvanceCaretTo(CaretColumn() + 1);
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

// QScintilla makes column selections with Ctrl held; this editor makes them with Alt.
void NumberListMemo::mousePressEvent(QMouseEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (event->button() != Qt::LeftButton || !(modifiers & Qt::AltModifier) ||
        (modifiers & Qt::ControlModifier)) {
        QsciScintilla::mousePressEvent(event);
        return;
    }
    QMouseEvent columnPress(event->type(), event->position(), event->scenePosition(),
                            event->globalPosition(), event->button(), event->buttons(),
                            (modifiers & ~Qt::AltModifier) | Qt::ControlModifier);
    QsciScintilla::mousePressEvent(&columnPress);
    event->setAccepted(columnPress.isAccepted());
}

bool NumberListMemo::IsCutKey(const QKeyEvent* event) const {
    const QsciCommand* cutCommand = standardCommands()->find(QsciCommand::SelectionCut);
    if (!cutCommand)
        return false;
    const int pressed = event->key() | (event->modifiers() & ~Qt::KeypadModifier).toInt();
    return pressed == cutCommand->key() || pressed == cutCommand->alternateKey();
}

bool NumberListMemo::CaretAloneAtLineEnd() const {
    const long caret = Call(SCI_GETCURRENTPOS);
    return Call(SCI_GETSELECTIONEMPTY) &&
           caret == Call(SCI_GETLINEENDPOSITION, Call(SCI_LINEFROMPOSITION, caret));
}

int NumberListMemo::CaretColumn() const {
    return int(Call(SCI_GETCOLUMN, Call(SCI_GETCURRENTPOS)) +
               Call(SCI_GETSELECTIONNCARETVIRTUALSPACE, Call(SCI_GETMAINSELECTION)));
}

// Smart tab: the start of the next word, after the caret's column, in the nearest line above
// that reaches past that column; -1 when there is none.
int NumberListMemo::SmartTabColumn(int caretColumn) const {
    const long caretLine = Call(SCI_LINEFROMPOSITION, Call(SCI_GETCURRENTPOS));
    for (long line = caretLine - 1; line >= 0; --line) {
        const long end = Call(SCI_GETLINEENDPOSITION, line);
        if (Call(SCI_GETCOLUMN, end) <= caretColumn)
            continue;
        long pos = Call(SCI_FINDCOLUMN, line, caretColumn);
        while (pos < end && !IsBlank(Call(SCI_GETCHARAT, pos)))
            pos = Call(SCI_POSITIONAFTER, pos);
        while (pos < end && IsBlank(Call(SCI_GETCHARAT, pos)))
            ++pos;
        return pos < end ? int(Call(SCI_GETCOLUMN, pos)) : -1;
    }
    return -1;
}

// Inserts blanks up to `column`, or at a line's end moves the caret there past the end.
void NumberListMemo::AdvanceCaretTo(int column) {
    const int current = CaretColumn();
    if (column <= current)
        return;
    if (CaretAloneAtLineEnd()) {
        for (int i = current; i < column; ++i)
            Call(SCI_CHARRIGHT);
        return;
    }
    const std::string blanks(column - current, ' ');
    SendScintilla(SCI_REPLACESEL, std::uintptr_t(0), blanks.c_str());
}

void NumberListMemo::ShowScrollHint(int firstVisibleLine) {
    const long line = Call(SCI_DOCLINEFROMVISIBLE, firstVisibleLine) + 1;
    QToolTip::showText(QCursor::pos(), QString::number(line), verticalScrollBar());
}
