// The program's only main window: the recorder's buttons, the speed and repeat boxes, and
// the fold-out number list panel below them.
#pragma once

#include "engine/recorder.h"

#include <QWidget>

#include <array>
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
class NumberListMemo;

// Whether the number list panel is shown.
extern bool Expanded;
// The settings file, which remembers the last recording file: beside the program, named
// after it. Known before any window exists.
extern std::string IniFileName;

class TbvMainForm : public QWidget {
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
    // Runs the dialog starting from the remembered file; true when a file was chosen, which
    // is then remembered under `Key`.
    bool ExecuteFileDialog(FileDialog* Dialog, const char* Key);
    // Loads the file (its name as bytes) into the recording as Yükle does once its dialog is
    // done.
    void LoadRecording(const std::string& FileName);
    void actWriteExecute();
    void actAboutExecute();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The recorder's listener; also the window's refresh after start-up and a load.
    void RecorderChange(TRecorderState NewState);
    // Play and save, from what the recording holds; both disabled unless `idle`.
    void ShowRecordingButtons(bool idle);
    // Before a failure is shown: play and save follow the recording, which the failed
    // command may have left without the refresh above.
    void RefreshAfterFailure();
    // Every message that reaches the application, in every loop.
    void AppMessage(const AppMessageEvent& Msg);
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
};
