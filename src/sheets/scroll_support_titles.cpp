// The names of the pages: a short one on each tab, and titles that differ wherever pages differ, so that
// the tabs, the page-fusion menu and the window caption tell every page from the others.
#include "biology/iscn/iscn_parser.h"
#include "biology/karyotype.h"
#include "biology/naming.h"
#include "sheets/feuille_carte_geo.h"
#include "sheets/feuille_caryotype.h"
#include "sheets/feuille_dessin.h"
#include "sheets/feuille_dotplot.h"
#include "sheets/feuille_meiose.h"
#include "sheets/scroll_support.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QTabBar>

namespace caryo {

namespace {

constexpr qsizetype LongueurOnglet = 24; // characters of a title shown whole on a tab

// Texts marked where they are written (QT_TRANSLATE_NOOP), so that the translation tools find them.
QString Traduit(const char *Texte)
{
    return QCoreApplication::translate("TScrollSupport", Texte);
}

// What the tab of the page says before any number: what the page shows, in a word or two.
QString TitreOngletDeBase(const TScrollFeuille &Feuille)
{
    if (const auto *caryo = dynamic_cast<const TFeuilleCaryotype *>(&Feuille)) {
        const TCaryotype *k = caryo->Caryotype;
        if (k && !k->NomCourt.empty())
            return QString::fromStdString(k->NomCourt);
        // A karyotype read from a document says what sets it apart by its formula (« 47,XY,+21 »), when
        // the document writes one in the notation.
        if (k && !k->CaryoEspece && !caryo->Comparaison && !k->FormuleChrom.empty() &&
            iscn::AnalyseFormule(k->FormuleChrom).Valide())
            return QString::fromStdString(k->FormuleChrom);
        if (caryo->Comparaison)
            return Traduit(QT_TRANSLATE_NOOP("TScrollSupport", "Comparaison"));
        if (k) {
            const std::string espece = NomCourtEspece(k->Espece);
            if (!espece.empty())
                return QString::fromStdString(espece);
        }
    } else if (const auto *meiose = dynamic_cast<const TFeuilleMeiose *>(&Feuille)) {
        return meiose->EstSegregation() ? Traduit(QT_TRANSLATE_NOOP("TScrollSupport", "Ségrégation"))
                                        : Traduit(QT_TRANSLATE_NOOP("TScrollSupport", "Méiose"));
    } else if (dynamic_cast<const TFeuilleDessin *>(&Feuille)) {
        return Traduit(QT_TRANSLATE_NOOP("TScrollSupport", "Dessin"));
    } else if (dynamic_cast<const TFeuilleDotPlotCarte *>(&Feuille)) {
        return Traduit(QT_TRANSLATE_NOOP("TScrollSupport", "Dot plot"));
    } else if (dynamic_cast<const TFeuilleCarteGeo *>(&Feuille)) {
        return Traduit(QT_TRANSLATE_NOOP("TScrollSupport", "Carte du monde"));
    }
    const QString titre = Feuille.Titre.simplified();
    if (titre.size() <= LongueurOnglet)
        return titre;
    return titre.left(LongueurOnglet - 1).trimmed() + QChar(0x2026);
}

} // namespace

QString TitreNumerote(const QString &Titre, int N)
{
    // "Gamète (X)" becomes "Gamète 2 (X)": the number goes with the name, not with what qualifies it.
    const qsizetype parenthese =
        Titre.endsWith(QLatin1Char(')')) ? Titre.lastIndexOf(QStringLiteral(" (")) : -1;
    if (parenthese > 0)
        return Titre.left(parenthese) + QLatin1Char(' ') + QString::number(N) + Titre.mid(parenthese);
    return Titre + QLatin1Char(' ') + QString::number(N);
}

QStringList TitresOnglets(const TScrollSupport &Support)
{
    // The n-th page of the same name is numbered n; one pass, since a lesson may leave hundreds of pages.
    QStringList titres;
    QHash<QString, int> rangs;
    for (int i = 0; i < Support.NombreFeuilles(); ++i) {
        const QString base = TitreOngletDeBase(*Support.Feuille(i));
        if (base.isEmpty()) {
            titres << QString::number(i + 1);
            continue;
        }
        const int rang = ++rangs[base];
        titres << (rang == 1 ? base : TitreNumerote(base, rang));
    }
    return titres;
}

void TScrollSupport::DistingueTitres()
{
    // A page that takes the title of an open one is numbered, once: the number stays with it.
    QSet<QString> tous, pris;
    for (const auto &feuille : LesFeuilles)
        tous.insert(feuille->Titre);
    for (const auto &feuille : LesFeuilles) {
        if (feuille->Titre.isEmpty())
            continue;
        if (pris.contains(feuille->Titre)) {
            int n = 2;
            while (tous.contains(TitreNumerote(feuille->Titre, n)))
                ++n;
            feuille->Titre = TitreNumerote(feuille->Titre, n);
            tous.insert(feuille->Titre);
        }
        pris.insert(feuille->Titre);
    }
}

void TScrollSupport::NommeOnglets()
{
    DistingueTitres();
    const QStringList titres = TitresOnglets(*this);
    const QSignalBlocker bloque(Header);
    // A tab whose text is set lays the whole bar out again: only those that change.
    for (int i = 0; i < Header->count() && i < titres.size(); ++i)
        if (Header->tabText(i) != titres[i])
            Header->setTabText(i, titres[i]);
}

} // namespace caryo
