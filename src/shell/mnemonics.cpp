#include "shell/mnemonics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace caryo {

namespace {

const char *const ProprieteSuivi = "caryoMnemoniques";

// The caption with "&" put before the character at Position.
QString Marque(const QString &Texte, qsizetype Position)
{
    return Texte.left(Position) + QLatin1Char('&') + Texte.mid(Position);
}

// Where to put the mnemonic of a caption without one: a word's first letter, else any letter, that is not
// taken; -1 when every letter is.
qsizetype PositionLibre(const QString &Texte, const QSet<QChar> &Pris)
{
    for (int passe = 0; passe < 2; ++passe) {
        for (qsizetype i = 0; i < Texte.size(); ++i) {
            const QChar c = Texte[i];
            if (!c.isLetter() || Pris.contains(c.toLower()) || Texte[i] == QLatin1Char('&'))
                continue;
            const bool debutDeMot = i == 0 || !Texte[i - 1].isLetterOrNumber();
            if (passe == 1 || debutDeMot)
                return i;
        }
    }
    return -1;
}

void Attribue(const QList<QAction *> &Entrees)
{
    QSet<QChar> pris;
    for (const QAction *a : Entrees)
        if (const QChar m = Mnemonique(a->text()); !m.isNull())
            pris.insert(m);
    for (QAction *a : Entrees) {
        const QString texte = a->text();
        if (a->isSeparator() || texte.isEmpty() || !Mnemonique(texte).isNull())
            continue;
        // A caption holding "&&" is left alone rather than risk reading it otherwise.
        if (texte.contains(QLatin1Char('&')))
            continue;
        const qsizetype position = PositionLibre(texte, pris);
        if (position < 0)
            continue;
        pris.insert(texte[position].toLower());
        a->setText(Marque(texte, position));
    }
}

void Suit(QMenu *Menu)
{
    if (!Menu || Menu->property(ProprieteSuivi).toBool())
        return;
    Menu->setProperty(ProprieteSuivi, true);
    QObject::connect(Menu, &QMenu::aboutToShow, Menu, [Menu] { DonneMnemoniques(Menu); });
}

} // namespace

QChar Mnemonique(const QString &Texte)
{
    for (qsizetype i = 0; i + 1 < Texte.size(); ++i) {
        if (Texte[i] != QLatin1Char('&'))
            continue;
        if (Texte[i + 1] != QLatin1Char('&'))
            return Texte[i + 1].toLower();
        ++i; // "&&": a plain ampersand
    }
    return {};
}

void DonneMnemoniques(QMenu *Menu)
{
    if (!Menu)
        return;
    Suit(Menu);
    Attribue(Menu->actions());
    // A sub-menu is given its own when it opens.
    for (QAction *a : Menu->actions())
        Suit(a->menu());
}

void DonneMnemoniques(QMenuBar *Barre)
{
    Attribue(Barre->actions());
    for (QAction *a : Barre->actions())
        Suit(a->menu());
}

} // namespace caryo
