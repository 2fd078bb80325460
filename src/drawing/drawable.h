#pragma once
// The base of everything drawn on a sheet: a drawable refers to biological objects, computes its natural
// size in pixels and paints itself onto a bitmap. It knows nothing of sheets.
#include "biology/drawing_refs.h"
#include "biology/enums.h"
#include "drawing/font.h"
#include "drawing/types2d.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMenu;

namespace caryo {

class TToile;

enum TSorteDessin : std::uint8_t {
    sdIndefini = 0,
    sdSchCaryotype = 1,
    sdCarteCaryotype = 2,
    sdSchChromosome = 4,
    sdCarteChromosome = 5,
    sdLegGeo = 13,
};

class TObjKyx
{
public:
    TObjKyx();
    virtual ~TObjKyx(); // leaves every data list that refers to it
    TObjKyx(const TObjKyx &) = delete;
    TObjKyx &operator=(const TObjKyx &) = delete;

    bool Updating = false;
    std::string Nom;
    TSorteDessin Sorte = sdIndefini;
    TFloatPoint Position;       // drawing offset
    QMenu *MenuPopup = nullptr; // context menu, owned by the sheet
    TFonte FonteTitre{"Arial", 10};
    TFonte FonteMini{"Arial", 6};

    // No nesting: EndUpdate clears the flag and always notifies the listener.
    void BeginUpdate() { Updating = true; }
    void EndUpdate();

    // The one change listener, normally the wrapper that shows the object.
    using TNotifyEvent = std::function<void(TObjKyx *)>;
    const TNotifyEvent &OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

    std::int32_t GetLargeur() const { return rnd(FLargeur); }
    std::int32_t GetHauteur() const { return rnd(FHauteur); }
    float Largeur() const { return FLargeur; }
    float Hauteur() const { return FHauteur; }

    // A new drawable equal to this one, for the kinds that can be copied; null otherwise.
    virtual std::unique_ptr<TObjKyx> Copie() const { return nullptr; }

    // Paints the object with its top-left corner at AuPoint.
    virtual void Dessines(TToile &LeBitmap, TFloatPoint AuPoint) = 0;
    // Computes the natural size into Larg and Haut (and, for most drawables, stores it).
    virtual void EvalueFixeTaille(Real &Larg, Real &Haut) = 0;
    virtual void SetLargeur(std::int32_t) {}
    virtual void SetHauteur(std::int32_t) {}
    // What lies at Point of the drawing (pixels from its top-left corner, as painted at (0, 0)), in words
    // for the status line; empty where the drawing names nothing.
    virtual std::string Designe(TFloatPoint) { return {}; }

    // Appends the object to a data object's list of drawings; it leaves the list when destroyed.
    void InscritDans(ListeDessins &Liste);
    void RetireDe(ListeDessins &Liste);

protected:
    void NotifieChangement()
    {
        if (FOnChange)
            FOnChange(this);
    }

    float FLargeur = 0;
    float FHauteur = 0;
    TNotifyEvent FOnChange;

private:
    std::vector<ListeDessins *> listes_;
};

} // namespace caryo
