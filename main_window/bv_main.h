// The program's only main window: the recorder's buttons, the speed and repeat boxes, and
// the fold-out number list panel below them. The form is a view of the window's logic
// (window_logic/): it builds the controls, hands the user's actions to the logic and carries
// out what the logic asks of it.
#pragma once

#include "window_logic/main_window_logic.h"

#include <QWidget>

#include <array>
#include <memory>
#include <string>

class AppMessageEvent;
class FlatButton;
class NumberBox;
class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class FileDialog;
class MemoEditor;
class NumberListMemo;

class TbvMainForm : public QWidget, public MainWindowView {
    Q_OBJECT
public:
    explicit TbvMainForm(QWidget* parent = nullptr);
    ~TbvMainForm() override;

    FlatButton* BTNKayit;
    FlatButton* BTNDurdur;
    FlatButton* BTNKaydet;
    FlatButton* BTNCalis;
    FlatButton* BTNYukle;
    QLabel* Label1;
    NumberBox* SpinEdit1;
    QLabel* L1;
    NumberBox* SpinEdit;
    QFrame* pn;
    NumberBox* spIncrement;
    NumberBox* spStart;
    QLineEdit* edPattern;
    FlatButton* B0;
    NumberBox* spStop;
    NumberListMemo* Memo;
    FileDialog* OpenDlg;
    FileDialog* SaveDlg;

    QAction* PlayMakro;
    QAction* actWrite;
    QAction* actAbout;
    QAction* actExit;
    QAction* actExpand;

    QMenu* PopupMenu;
    QAction* M02;
    QAction* M00;
    QAction* M01;

    void FormCreate();
    void FormMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void actExpandExecute();
    void actExitExecute();
    void e(); // the record button
    void BTNDurdurClick();
    void PlayMakroExecute();
    void SpinEdit1Change();
    void BTNYukleClick();
    void BTNKaydetClick();
    // Loads the file (its name as bytes) into the recording as Yükle does once its dialog is
    // done.
    void LoadRecording(const std::string& FileName);
    void actWriteExecute();
    void actAboutExecute();

    // What the logic asks of the window.
    void SetCaption(const std::string& caption) override;
    void EnableButton(WindowButton button, bool enabled) override;
    int BoxValue(WindowBox box) const override;
    void SetBoxValue(WindowBox box, int value) override;
    std::string PatternText() const override;
    NumberListEditor& NumberList() override;
    std::optional<std::string> AskFileName(WindowFileDialog dialog,
                                           const std::string& startName) override;
    void ShowPanel(bool shown) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Every message that reaches the application, in every loop.
    void AppMessage(const AppMessageEvent& Msg);
    FlatButton* Button(WindowButton button) const;
    NumberBox* Box(WindowBox box) const;
    void CreateControls();
    void CreatePanel();
    void CreateActions();
    void CreatePopupMenu();
    void CreateFileDialogs();
    void ConnectCommands();
    // The controls that take the focus, in the order Tab goes through them.
    std::array<QWidget*, 7> TabChain() const;
    void SetTabOrder();
    // Whether the control lies wholly inside the window's client area, folded or not.
    bool IsInClientArea(const QWidget* control) const;

    MainWindowLogic logic_;
    std::unique_ptr<MemoEditor> memoEditor_;
};
