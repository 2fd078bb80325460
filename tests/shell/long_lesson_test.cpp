// A long lesson: pages derived and closed again and again must not make the program grow. The store of
// biological objects keeps nothing for a closed derived page, and the process's memory stays within 10 %
// of what it was once warmed up.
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
#include <gtest/gtest.h>
#include <unistd.h>

using namespace caryo;

namespace {

// What the process holds in memory, in bytes (its resident pages).
long MemoireResidente()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> champs = statm.readAll().split(' ');
    return champs.size() > 1 ? champs[1].toLong() * ::sysconf(_SC_PAGESIZE) : -1;
}

bool SousLesSanitizers()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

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
    const long memoire = MemoireResidente();
    for (int i = Echauffement; i < Total; ++i)
        ASSERT_NO_FATAL_FAILURE(DeriveEtFerme()) << "page " << i + 1;

    EXPECT_EQ(fenetre.Etat.Donnees.NombreObjets(), objets);
    if (SousLesSanitizers()) {
        // AddressSanitizer holds freed memory back in quarantine: the process grows whatever the program
        // does.
        GTEST_SKIP() << "the process's memory is not measured under AddressSanitizer";
    }
    ASSERT_GT(memoire, 0);
    EXPECT_LE(MemoireResidente(), memoire + memoire / 10) << "after warm-up " << memoire << " bytes";
}

} // namespace
