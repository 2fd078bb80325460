#pragma once
// Calls back when the watched widgets move or change size: the strip scrolled, the sheet resized. A line
// over a sheet follows them so that it stays over the part of the sheet the window shows.
#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

namespace caryo {

class SuitLesDeplacements : public QObject
{
public:
    SuitLesDeplacements(QObject *Parent, std::function<void()> Rappel)
        : QObject(Parent), rappel_(std::move(Rappel))
    {
    }
    bool eventFilter(QObject *, QEvent *Evenement) override
    {
        if (Evenement->type() == QEvent::Move || Evenement->type() == QEvent::Resize)
            rappel_();
        return false;
    }

private:
    std::function<void()> rappel_;
};

} // namespace caryo
