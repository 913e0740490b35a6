/*
 * Builds the hydraulic grade line dialog from a set of options and reads the options back from it,
 * and loads and saves those options in an INI file in the user's config folder. The constructor
 * fills each control from the given options. Each radio button's toggle runs Habilitar, which
 * enables only the box that belongs to the chosen option. Opciones starts from the copy `base_`,
 * so fields without a control keep their given values. The load and save functions both get the
 * file from ArchivoOpciones and do nothing when it is empty.
 */
#include "editors/dialogo_piezometrica.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>
#include <cmath>

#include "widgets/controles_dialogo.h"
#include "widgets/geometria_ventana.h"

namespace cauzal::gui {

namespace {

using Perdidas = OpcionesPiezometrica::Perdidas;

// Numbers shown and typed with the user's separator, never with thousands separators (a
// level of 2,540.00 m would read as two numbers to many eyes).
QLocale LugarDe(char separadorDecimal) {
  // A comma separator gives the Spanish (Spain) locale, whose decimal mark is a comma; any other
  // separator gives the C locale, with a period.
  QLocale lugar = separadorDecimal == ',' ? QLocale(QLocale::Spanish, QLocale::Spain) : QLocale::c();
  lugar.setNumberOptions(QLocale::OmitGroupSeparator);
  return lugar;
}

// A spin box with its range, decimals and step, in the given locale. Holding an arrow key speeds
// up the steps.
QDoubleSpinBox* Numero(const char* nombre, double minimo, double maximo, int decimales, double paso,
                       const QLocale& lugar, QWidget* padre) {
  auto* caja = new QDoubleSpinBox(padre);
  caja->setObjectName(nombre);
  caja->setLocale(lugar);
  caja->setRange(minimo, maximo);
  caja->setDecimals(decimales);
  caja->setSingleStep(paso);
  caja->setAccelerated(true);
  return caja;
}

// Empty for a session without a config folder (never a file in the current folder).
QString ArchivoOpciones(const Sesion& s) {
  if (s.carpetas.usuario.empty()) return {};
  const char* nombre = s.variante == Variante::Pluvial ? "tormen" : "cloacal";
  // The file name depends on the variant: "tormen" for pluvial, "cloacal" for any other. The
  // folder is used as a plain prefix, so it must already end with a separator.
  return QString::fromStdString(s.carpetas.usuario) + nombre + "-piezometrica.conf";
}

}  // namespace

DatosPiezometrica::DatosPiezometrica(const OpcionesPiezometrica& o, char separadorDecimal,
                                     QWidget* padre)
    : QDialog(padre), base_(o) {
  setObjectName("DatosPiezometrica");
  setWindowTitle("Línea Piezométrica");
  const QLocale lugar = LugarDe(separadorDecimal);
  auto* raiz = new QVBoxLayout(this);

  auto* perdidas = new QGroupBox("Pérdidas de energía en las cámaras", this);
  auto* gp = new QGridLayout(perdidas);
  hec22_ = new QRadioButton("Método &HEC-22 (entrada, ángulo, caída y banqueta)", perdidas);
  hec22_->setObjectName("optHec22");
  fondo_ = new QComboBox(perdidas);
  fondo_->setObjectName("cboFondo");
  // The combo items follow the order of the Banqueta values, so an item's index is its value;
  // Opciones casts the index back.
  for (int i = 0; i < kBanquetas; ++i) fondo_->addItem(TextoBanqueta(static_cast<Banqueta>(i)));
  fondo_->setCurrentIndex(static_cast<int>(o.banqueta));
  auto* etiquetaFondo = new QLabel("&Fondo de las cámaras:", perdidas);
  etiquetaFondo->setBuddy(fondo_);
  coeficiente_ = new QRadioButton("&Coeficiente único  K · V² / 2g", perdidas);
  coeficiente_->setObjectName("optCoeficiente");
  // K runs from 0 to 10, the same range that loading accepts.
  k_ = Numero("txtK", 0, 10, 2, 0.05, lugar, perdidas);
  k_->setValue(o.k);
  auto* etiquetaK = new QLabel("&K:", perdidas);
  etiquetaK->setBuddy(k_);
  ninguna_ = new QRadioButton("&Sin pérdidas en las cámaras", perdidas);
  ninguna_->setObjectName("optNinguna");
  gp->addWidget(hec22_, 0, 0, 1, 3);
  gp->addWidget(etiquetaFondo, 1, 1);
  gp->addWidget(fondo_, 1, 2);
  gp->addWidget(coeficiente_, 2, 0, 1, 3);
  gp->addWidget(etiquetaK, 3, 1);
  gp->addWidget(k_, 3, 2);
  gp->addWidget(ninguna_, 4, 0, 1, 3);
  // The empty first column, at least 16 pixels wide, indents each secondary control under its
  // radio button.
  gp->setColumnMinimumWidth(0, 16);
  gp->setColumnStretch(2, 1);
  (o.perdidas == Perdidas::Hec22         ? hec22_
   : o.perdidas == Perdidas::Coeficiente ? coeficiente_
                                         : ninguna_)
      ->setChecked(true);
  raiz->addWidget(perdidas);

  auto* descarga = new QGroupBox("Nivel del agua en las descargas", this);
  auto* gd = new QGridLayout(descarga);
  libre_ = new QRadioButton("&Libre (el mayor de los tirantes crítico y normal)", descarga);
  libre_->setObjectName("optLibre");
  nivel_ = new QRadioButton("&Nivel dado en todas las cámaras de descarga (m):", descarga);
  nivel_->setObjectName("optNivel");
  // The box clamps a value outside −1000 to 10000, including one loaded from the file, which
  // accepts a wider range.
  cota_ = Numero("txtNivelDescarga", -1000, 10000, 2, 0.1, lugar, descarga);
  // Shows 0 while "Libre" is chosen; the box stays disabled until the level button is checked.
  cota_->setValue(o.nivelDescarga.value_or(0));
  (o.nivelDescarga ? nivel_ : libre_)->setChecked(true);
  gd->addWidget(libre_, 0, 0, 1, 2);
  gd->addWidget(nivel_, 1, 0);
  gd->addWidget(cota_, 1, 1);
  gd->setColumnStretch(1, 1);
  raiz->addWidget(descarga);

  auto* fila = new QHBoxLayout;
  revancha_ = Numero("txtRevancha", 0, 100, 2, 0.05, lugar, this);
  revancha_->setValue(o.revancha);
  auto* etiquetaRevancha = new QLabel("&Revancha bajo la tapa de las cámaras (m):", this);
  etiquetaRevancha->setBuddy(revancha_);
  fila->addWidget(etiquetaRevancha);
  fila->addWidget(revancha_);
  fila->addStretch(1);
  raiz->addLayout(fila);

  raiz->addLayout(FilaAceptarCancelar(this));
  for (QRadioButton* b : {hec22_, coeficiente_, ninguna_, libre_, nivel_})
    connect(b, &QRadioButton::toggled, this, &DatosPiezometrica::Habilitar);
  // Runs once so the enabled boxes match the initial choice before any toggle.
  Habilitar();
}

QRadioButton* DatosPiezometrica::Perdidas(OpcionesPiezometrica::Perdidas p) const {
  // Maps each kind of loss to its radio button; any value other than Hec22 and Coeficiente gives
  // the "none" button.
  return p == Perdidas::Hec22 ? hec22_ : p == Perdidas::Coeficiente ? coeficiente_ : ninguna_;
}

void DatosPiezometrica::Habilitar() {
  fondo_->setEnabled(hec22_->isChecked());
  k_->setEnabled(coeficiente_->isChecked());
  cota_->setEnabled(nivel_->isChecked());
}

OpcionesPiezometrica DatosPiezometrica::Opciones() const {
  // The fondo combo and K are read even when disabled, so their values survive when another kind
  // of loss is chosen. The outfall level is set only when the level button is checked; otherwise
  // it is left empty, meaning free discharge.
  OpcionesPiezometrica o = base_;
  o.perdidas = hec22_->isChecked()         ? Perdidas::Hec22
               : coeficiente_->isChecked() ? Perdidas::Coeficiente
                                           : Perdidas::Ninguna;
  o.banqueta = static_cast<Banqueta>(fondo_->currentIndex());
  o.k = k_->value();
  o.nivelDescarga.reset();
  if (nivel_->isChecked()) o.nivelDescarga = cota_->value();
  o.revancha = revancha_->value();
  return o;
}

void CargarOpcionesPiezometrica(Sesion& s) {
  const QString archivo = ArchivoOpciones(s);
  if (archivo.isEmpty()) return;
  QSettings a(archivo, QSettings::IniFormat);
  OpcionesPiezometrica& o = s.piezometrica;
  // Takes a value only when it parses, is finite and lies within the bounds. It returns whether
  // the value parsed, not whether it was taken.
  auto numero = [&a](const char* clave, double minimo, double maximo, double& valor) {
    bool bien = false;
    const double v = a.value(clave).toDouble(&bien);
    if (bien && std::isfinite(v) && v >= minimo && v <= maximo) valor = v;
    return bien;
  };
  // −1 as the default, together with the range check, keeps the current loss method when the key
  // is missing or holds an unknown number.
  const int perdidas = a.value("perdidas", -1).toInt();
  if (perdidas >= 0 && perdidas <= 2) o.perdidas = static_cast<Perdidas>(perdidas);
  const int banqueta = a.value("banqueta", -1).toInt();
  if (banqueta >= 0 && banqueta < kBanquetas) o.banqueta = static_cast<Banqueta>(banqueta);
  numero("k", 0, 10, o.k);
  numero("revancha", 0, 100, o.revancha);
  double nivel = 0;
  // The level is used only when "descarga" reads "nivel" and the "nivel" key parses as a number.
  if (a.value("descarga").toString() == "nivel" && numero("nivel", -1e6, 1e6, nivel)) o.nivelDescarga = nivel;
}

bool RecordarOpcionesPiezometrica(const Sesion& s) {
  const QString archivo = ArchivoOpciones(s);
  if (archivo.isEmpty()) return false;
  const OpcionesPiezometrica& o = s.piezometrica;
  // The "nivel" key is written only when a level is given. A value left from an earlier save is
  // harmless, because loading reads it only when "descarga" is "nivel".
  return GrabarAjustesQt(archivo, [&o](QSettings& a) {
    a.setValue("perdidas", static_cast<int>(o.perdidas));
    a.setValue("banqueta", static_cast<int>(o.banqueta));
    a.setValue("k", o.k);
    a.setValue("revancha", o.revancha);
    a.setValue("descarga", o.nivelDescarga ? "nivel" : "libre");
    if (o.nivelDescarga) a.setValue("nivel", *o.nivelDescarga);
  });
}

}  // namespace cauzal::gui
