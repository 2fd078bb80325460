#pragma once
// TFMessage: the yes/no warning dialog whose width follows its message.
#include <QDialog>

class QLabel;
class QPushButton;

namespace caryo {

class TFMessage : public QDialog
{
    Q_OBJECT
public:
    explicit TFMessage(QWidget *parent = nullptr);

    // Fits the width to the message: twice the label's left plus the text width, at least 208.
    void Ajuster();

    QLabel *MonMessage;
    QPushButton *BOui;
    QPushButton *BNon;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void PlaceBoutons();
};

} // namespace caryo
