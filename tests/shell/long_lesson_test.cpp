// A long lesson: pages derived and closed again and again must not make the program grow. The store of
// biological objects keeps nothing for a closed derived page, and the memory the program holds stays close to
// what it was once warmed up.
#include "biology/store.h"
#include "sheets/scroll_support.h"
#include "shell/form_message.h"
#include "shell/main_window.h"
#include "window_fixture.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstddef>
#include <gtest/gtest.h>
#include <unistd.h>

// AddressSanitizer holds freed memory back in quarantine, so that the process grows whatever the program
// does: under it the heap is measured by the sanitizer's own allocator instead.
#if defined(__SANITIZE_ADDRESS__)
#define CARYO_TAS_DU_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CARYO_TAS_DU_SANITIZER 1
#endif
#endif
#ifdef CARYO_TAS_DU_SANITIZER
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// GCC ships no header for the allocator's statistics, which its runtime has all the same.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif
#endif

using namespace caryo;

namespace {

// What the program holds in memory, in bytes: the blocks the sanitizer's allocator has handed out and not
// had back (quarantined ones do not count), or else the process's resident pages.
long MemoireTenue()
{
#ifdef CARYO_TAS_DU_SANITIZER
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> champs = statm.readAll().split(' ');
    return champs.size() > 1 ? champs[1].toLong() * ::sysconf(_SC_PAGESIZE) : -1;
#endif
}

// How much it may grow after the warm-up, in thousandths. The sanitizer counts bytes exactly, where resident
// pages move with the allocator's own caches: under it, even the karyotype of each closed page kept shows.
#ifdef CARYO_TAS_DU_SANITIZER
constexpr long CroissanceToleree = 10;
#else
constexpr long CroissanceToleree = 100;
#endif

class LongueLecon : public caryo::test::FenetreMontree
{
protected:
    TScrollSupport &Support() { return *fenetre.Etat.MonScrollSupport; }

    // The male karyotype derived by its button, then its page thrown in the dustbin ("Oui").
    void DeriveEtFerme()
    {
        ASSERT_TRUE(fenetre.Bmale->isVisible());
        QTest::mouseClick(fenetre.Bmale, Qt::LeftButton);
        ASSERT_EQ(Support().NombreFeuilles(), 2);
        QTimer::singleShot(0, [] {
            if (auto *dialogue = qobject_cast<TFMessage *>(QApplication::activeModalWidget()))
                dialogue->BOui->click();
        });
        QTest::mouseClick(fenetre.BPoubelle, Qt::LeftButton);
        ASSERT_EQ(Support().NombreFeuilles(), 1);
        // The closed page is freed by the event loop.
        QApplication::processEvents();
    }
};

TEST_F(LongueLecon, CinqCentsPagesDeriveesEtFermeesNeFontPasGrandirLaMemoire)
{
    fenetre.OuvreDocument(QStringLiteral(CARYO_TEST_DATA "/shell/karyotype_xy.XKyx"));
    ASSERT_EQ(Support().NombreFeuilles(), 1);
    constexpr int Echauffement = 50, Total = 500;
    for (int i = 0; i < Echauffement; ++i)
        ASSERT_NO_FATAL_FAILURE(DeriveEtFerme()) << "page " << i + 1;
    const std::size_t objets = fenetre.Etat.Donnees.NombreObjets();
    const long memoire = MemoireTenue();
    for (int i = Echauffement; i < Total; ++i)
        ASSERT_NO_FATAL_FAILURE(DeriveEtFerme()) << "page " << i + 1;

    EXPECT_EQ(fenetre.Etat.Donnees.NombreObjets(), objets);
    ASSERT_GT(memoire, 0);
    const long apres = MemoireTenue();
    EXPECT_LE(apres, memoire + memoire * CroissanceToleree / 1000)
        << "after warm-up " << memoire << " bytes, at the end " << apres;
}

} // namespace
