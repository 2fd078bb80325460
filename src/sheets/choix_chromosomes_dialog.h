#pragma once
// TFChoixChrom: the chromosome display choices of a karyotype sheet (chromatid width and maximum length,
// one or two chromatids). The caller fills the controls and reads them back after OK.
#include <QDialog>

class QGroupBox;
class QSpinBox;
class QRadioButton;
class QButtonGroup;
class QPushButton;

namespace caryo {

class TFChoixChrom : public QDialog
{
    Q_OBJECT
public:
    explicit TFChoixChrom(QWidget *parent = nullptr);

    QGroupBox *BoxChromatide;
    QSpinBox *LargeurChromatide;
    QSpinBox *LongueurChromatideMax;
    QGroupBox *RadioNbChromatides;
    QPushButton *BitBtn1; // OK
    QPushButton *BitBtn2; // Cancel

    int ItemIndex() const; // 0: "une", 1: "deux"
    void SetItemIndex(int index);

private:
    QButtonGroup *groupeChromatides_;
};

} // namespace caryo
