#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;

// The disclaimer shown before anything else: the program's version, a warning the user has to accept,
// and the machine's memory. Accept ends it with ACCEPT; Disagree, Escape and closing it with DISAGREE.
class TfrmSplash : public QDialog
{
    Q_OBJECT
public:
    enum Result
    {
        ACCEPT = 1,
        DISAGREE = 2
    };

    explicit TfrmSplash(QWidget* ownerP = nullptr);

    // The translated warning file, looked up in the working folder; read once per run.
    static const QString& getWarningFileName();

    QLabel* labelAppName;
    QLabel* labelAppVer;
    QLabel* labelMemoryAvailiable;
    QLabel* labelMemoryAvailiableVal;
    QLabel* labelMemoryInUse;
    QLabel* labelMemoryInUseVal;
    QTextEdit* richeditWarning;
    QPushButton* buttonDisagree;
    QPushButton* buttonAccept;

public slots:
    void buttonAcceptClick();
    void buttonDisagreeClick();
    void reject() override;

protected:
    void FormShow();
    void showEvent(QShowEvent* eventP) override;
    void paintEvent(QPaintEvent* eventP) override;
};
