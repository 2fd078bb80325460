#pragma once
// Menu captions as the screen shows them: the "&" that marks a mnemonic is not part of what a user reads,
// so tests name entries by their plain caption ("Ouvrir" for "&Ouvrir").
#include <QAction>
#include <QString>

namespace caryo::test {

// The caption without its mnemonic mark; "&&" reads as one "&".
inline QString Legende(const QString &Texte)
{
    QString plain;
    plain.reserve(Texte.size());
    for (qsizetype i = 0; i < Texte.size(); ++i) {
        if (Texte[i] == QLatin1Char('&')) {
            // The mark itself is dropped; a doubled one, or one that ends the caption, is a plain "&".
            if (i + 1 < Texte.size() && Texte[i + 1] == QLatin1Char('&'))
                ++i;
            else if (i + 1 < Texte.size())
                continue;
        }
        plain += Texte[i];
    }
    return plain;
}

inline QString Legende(const QAction *Entree)
{
    return Legende(Entree->text());
}

} // namespace caryo::test
