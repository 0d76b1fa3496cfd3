#pragma once
// Open and save file dialogs. Execute() runs the real dialog unless a test has installed
// an answerer, which sees exactly what the user would (title, proposed name, filter,
// default extension) and answers with a path or a cancel.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

struct FileDialogRequest {
    bool save = false;
    QString title;
    QString fileName;   // proposed name
    QString filter;     // "description|pattern"
    QString defaultExt; // without the dot; added to a chosen name that has no extension
};

// The dialog Execute() runs when no answerer is installed, set up from `request` and not yet
// shown (tests look at it). Qt's own dialog, not the desktop's, so it speaks the program's
// language; its detail columns are written the Russian way and sized to show whole.
std::unique_ptr<QFileDialog> createFileDialog(const FileDialogRequest &request, QWidget *parent);

using FileDialogAnswerer = std::function<std::optional<QString>(const FileDialogRequest &)>;
// Installs a replacement for the modal dialog (tests); an empty function restores it.
void setFileDialogAnswerer(FileDialogAnswerer answerer);

class TFileDialog {
public:
    QString Title;
    QString FileName; // after a confirmed Execute(): the chosen file's full path
    QString Filter;
    QString DefaultExt;
    // Modal; true when the user confirmed a name.
    bool Execute(QWidget *parent = nullptr);

protected:
    explicit TFileDialog(bool save) : m_save(save) {}

private:
    bool m_save;
};

class TOpenDialog : public TFileDialog {
public:
    TOpenDialog() : TFileDialog(false) {}
};

class TSaveDialog : public TFileDialog {
public:
    TSaveDialog() : TFileDialog(true) {}
};
