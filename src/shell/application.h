#pragma once
// The application object: its general error handler shows the message of any failure that reaches the
// event loop in a message box, and the program keeps running.
#include <QApplication>

namespace caryo {

class ApplicationCaryo : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace caryo
