#include "sheets/formula_exercise.h"

#include "biology/chromosome.h"
#include "biology/iscn/iscn_check.h"
#include "biology/iscn/iscn_correction.h"
#include "biology/iscn/iscn_parser.h"
#include "biology/iscn/iscn_writer.h"
#include "biology/iscn/karyotype_formula.h"
#include "biology/karyotype.h"
#include "sheets/formula_faults.h"
#include "sheets/iscn_messages.h"

#include <QByteArray>
#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace caryo {

namespace {

QString Tr(const char *Texte)
{
    return QCoreApplication::translate("ExerciceFormule", Texte);
}

// The species karyotype a normal chromosome of the page was read into, if any.
const TCaryotype *CaryotypeDeLEspece(const TCaryotype &Page)
{
    if (Page.CaryoEspece)
        return &Page;
    for (const TChromosome *c : Page.ListeChromosomes) {
        if (!c || !c->Anomalie.empty())
            continue;
        for (const TCaryotype *k : c->Caryotypes)
            if (k && k->CaryoEspece)
                return k;
    }
    return nullptr;
}

// The chromosomes a formula of the page is read on: those of its species when a document brought the
// species karyotype; else the normal chromosomes of the page and of the karyotypes they were read into (a
// gamete lacks what its parent had), and every sex chromosome of the species' system, since a student may
// write 46,XY on a page of 45,X.
class ReferenceDeLaPage
{
public:
    explicit ReferenceDeLaPage(const TCaryotype &Page)
    {
        if (const TCaryotype *espece = CaryotypeDeLEspece(Page)) {
            reference_.emplace(*espece);
            return;
        }
        const auto ajoute = [this](const TCaryotype &k) {
            for (TChromosome *c : k.ListeChromosomes)
                if (c && c->Anomalie.empty())
                    normaux_.ListeChromosomes.push_back(c);
        };
        ajoute(Page);
        for (const TChromosome *c : Page.ListeChromosomes) {
            if (!c)
                continue;
            for (const TCaryotype *k : c->Caryotypes)
                if (k && k != &Page)
                    ajoute(*k);
        }
        for (const char lettre : LettresSexuelles(Page.TypeDetSexe)) {
            const std::string nom(1, lettre);
            const bool present =
                std::any_of(normaux_.ListeChromosomes.begin(), normaux_.ListeChromosomes.end(),
                            [&nom](const TChromosome *c) { return c->Nom == nom; });
            if (present)
                continue;
            // Named, without bands: a breakpoint on it is a band the page does not know.
            auto sexuel = std::make_unique<TChromosome>();
            sexuel->Nom = nom;
            sexuel->Sexuel = true;
            normaux_.ListeChromosomes.push_back(sexuel.get());
            absents_.push_back(std::move(sexuel));
        }
        reference_.emplace(normaux_);
    }

    const iscn::ReferenceIscn &Reference() const { return *reference_; }

private:
    static std::string_view LettresSexuelles(TTypeDetSexe Systeme)
    {
        switch (Systeme) {
        case tsXY:
            return "XY";
        case tsX0:
            return "X";
        case tsZW:
            return "ZW";
        case tsZ0:
            return "Z";
        default:
            return {};
        }
    }

    TCaryotype normaux_;
    std::vector<std::unique_ptr<TChromosome>> absents_;
    std::optional<iscn::ReferenceIscn> reference_;
};

// Two sentences one after the other, as the line shows them.
QString PuisAussi(const QString &Premiere, const QString &Seconde)
{
    return Tr("%1 ; %2").arg(Premiere, Seconde);
}

} // namespace

std::string ExerciceFormule::FormuleAEcrire(const TCaryotype &Caryotype)
{
    if (Caryotype.Comparaison || Caryotype.ListeChromosomes.empty())
        return {};
    std::string juste = FormuleDuCaryotype(Caryotype);
    if (juste.empty())
        return {};
    // Judged against itself, a formula that does not hold on the species is the page's fault.
    const ReferenceDeLaPage reference(Caryotype);
    if (iscn::CorrigeFormule(juste, juste, reference.Reference()).Resultat == iscn::Jugement::ReponseInvalide)
        return {};
    return juste;
}

VerdictFormule ExerciceFormule::Juge(const TCaryotype &Caryotype, const QString &Ecrite)
{
    const std::string juste = FormuleDuCaryotype(Caryotype);
    const ReferenceDeLaPage reference(Caryotype);
    const QByteArray octets = Ecrite.toUtf8();
    const std::string_view ecrite(octets.constData(), static_cast<std::size_t>(octets.size()));
    const iscn::CorrectionFormule correction = iscn::CorrigeFormule(juste, ecrite, reference.Reference());

    VerdictFormule verdict;
    // The judgement counts bytes of UTF-8 text; the field counts characters.
    const auto caracteres = [&octets](std::size_t n) {
        return QString::fromUtf8(octets.constData(),
                                 std::min<qsizetype>(static_cast<qsizetype>(n), octets.size()))
            .size();
    };
    const auto selectionne = [&](const iscn::Etendue &Place) {
        verdict.Debut = caracteres(Place.Position);
        verdict.Longueur = caracteres(Place.Position + Place.Longueur) - verdict.Debut;
    };
    switch (correction.Resultat) {
    case iscn::Jugement::Juste: {
        verdict.Juste = true;
        const std::string normalisee = iscn::EcritFormule(iscn::AnalyseFormule(ecrite).Formule);
        verdict.Texte = Tr("Juste : %1").arg(QString::fromStdString(normalisee));
        break;
    }
    case iscn::Jugement::Fautes: {
        const std::vector<iscn::FauteFormule> &fautes = correction.Fautes;
        verdict.Texte = MessageFaute(fautes.front());
        if (fautes.size() > 1)
            verdict.Texte = PuisAussi(verdict.Texte, MessageFaute(fautes[1]));
        selectionne(fautes.front().Place);
        break;
    }
    case iscn::Jugement::Illisible: {
        verdict.Texte = MessageIscn(*correction.Erreur);
        if (const QString suggestion = SuggestionIscn(*correction.Erreur); !suggestion.isEmpty())
            verdict.Texte = PuisAussi(verdict.Texte, suggestion);
        selectionne(correction.Erreur->Place);
        break;
    }
    case iscn::Jugement::ReponseInvalide:
        verdict.Texte =
            Tr("la formule de cette page ne se vérifie pas : %1").arg(MessageIscn(*correction.Erreur));
        break;
    }
    return verdict;
}

} // namespace caryo
