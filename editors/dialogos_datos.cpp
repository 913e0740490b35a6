/*
 * Builds the project's data dialogs: general data, one chamber, one section, the counts of
 * chambers and sections, and the decimals of the result tables. It also builds the functions that
 * open them. Each dialog's Aceptar reads its boxes as text and validates them. On failure it shows
 * the message and stays open. On success, Generales and FrmNumero run their command through the
 * history themselves, PropCamara and PropTramo only keep the new row for their caller, and
 * DecimalesFrm writes to the session's settings. The Editar functions open each dialog modally and
 * report whether anything changed; those that go through the history compare Pasos() before and
 * after.
 */
#include "editors/dialogos_datos.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "edit/filtro_tecla.h"
#include "model/numeros.h"
#include "model/referencias.h"
#include "widgets/controles_dialogo.h"
#include "widgets/interaccion_qt.h"

namespace cauzal::gui {

namespace {

// FiltrarTecla works on UTF-32 text, so the box's text and mask are converted code point by code
// point.
std::u32string U32(const QString& s) {
  std::u32string r;
  for (char32_t c : s.toUcs4()) r.push_back(c);
  return r;
}

Separadores SeparadoresDe(const Sesion& s) {
  Separadores r;
  r.decimal = s.SeparadorDecimal;
  // The thousands separator is the other mark: a ',' decimal gives '.', and any other decimal
  // gives ','.
  r.miles = r.decimal == ',' ? '.' : ',';
  return r;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* c) { return c->text().toStdString(); }

// A caption whose click puts the focus in its box.
QLabel* Rotulo(const QString& texto, QWidget* caja, QWidget* padre) {
  auto* l = new QLabel(texto, padre);
  l->setBuddy(caja);
  l->setTextInteractionFlags(Qt::NoTextInteraction);
  // The filter belongs to the label and is deleted with it. It moves the focus on a press and
  // returns false, so the label still gets the event.
  struct Clic : QObject {
    QWidget* caja;
    explicit Clic(QWidget* c, QObject* p) : QObject(p), caja(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::MouseButtonPress) caja->setFocus();
      return false;
    }
  };
  l->installEventFilter(new Clic(caja, l));
  return l;
}

// A value read from a reference file has a period, whatever the user's locale; in the box it
// takes the user's separator. A text that is no number (a formula's name) stays as it is.
QString ValorDeReferencia(const std::string& valor, char decimal) {
  // For example, "0.75" in a reference file shows as "0,75" when the user's separator is a comma.
  if (auto v = LeerNumeroArchivo(valor); v && !valor.empty()) return Q(TextoRegional(*v, decimal));
  return Q(valor);
}

}  // namespace

// --- CajaFiltrada ----------------------------------------------------------------------------

CajaFiltrada::CajaFiltrada(QString mascara, char decimal, QWidget* padre)
    : QLineEdit(padre), mascara_(std::move(mascara)), decimal_(decimal) {}

void CajaFiltrada::keyPressEvent(QKeyEvent* e) {
  const QString t = e->text();
  // Keys with no mask, keys that type no single printable character, and keys held with Ctrl go to
  // QLineEdit unchanged, so editing keys and shortcuts keep working.
  if (mascara_.isEmpty() || t.size() != 1 || !t[0].isPrint() || (e->modifiers() & Qt::ControlModifier)) {
    QLineEdit::keyPressEvent(e);
    return;
  }
  // The filter sees the text as it will be once the selection is replaced, with the caret at the
  // selection's start; the unchanged text goes last.
  QString texto = text();
  int cursor = cursorPosition();
  if (hasSelectedText()) {
    cursor = selectionStart();
    texto.remove(cursor, selectedText().size());
  }
  auto r = FiltrarTecla(U32(texto), cursor, t[0].unicode(), U32(mascara_),
                        static_cast<unsigned char>(decimal_), U32(text()));
  // A refused key is dropped. A key accepted as typed goes through QLineEdit's own handling. A
  // different character from the filter is inserted in its place, replacing any selection.
  if (!r) return;
  if (*r == static_cast<char32_t>(t[0].unicode())) {
    QLineEdit::keyPressEvent(e);
  } else {
    insert(QString(QChar(static_cast<char16_t>(*r))));
  }
}

// --- Generales -------------------------------------------------------------------------------

namespace {

// One row of criteria: `caja` indexes the criteria boxes, and `tabla` indexes the variant's
// reference tables.
struct FilaCriterio {
  int caja;
  QString rotulo;
  int tabla;  // reference table of its ">>" button, -1 none
};

}  // namespace

// FormularioDe gives the text of every box from the project, in the user's separators. The
// reference tables depend on the variant and on the unit of the diameters.
Generales::Generales(Sesion& sesion, InteraccionQt& ui, Historial& historial, QWidget* padre)
    : QDialog(padre), sesion_(sesion), ui_(ui), historial_(historial), seps_(SeparadoresDe(sesion)) {
  setObjectName("Generales");
  setWindowTitle("Datos Generales del Proyecto");
  const bool pluvial = sesion.variante == Variante::Pluvial;
  const Proyecto& p = sesion.proyecto;
  const FormularioGenerales f = FormularioDe(p, seps_);
  const QString diametro = sesion.DiametrosEnMilimetros ? "Diámetro Mínimo (mm) " : "Diámetro Mínimo (pulg) ";
  const std::vector<TablaReferencia> tablas = pluvial ? TablasReferenciaPluvial(sesion.DiametrosEnMilimetros)
                                                      : TablasReferenciaSanitario(sesion.DiametrosEnMilimetros);
  elegirReferencia = [this](DescripcionReferencia& d) { return AbrirReferencia(sesion_, ui_, d, this); };

  auto nuevaCaja = [this](const QString& nombre) {
    auto* c = new CajaFiltrada("#####.#####", seps_.decimal, this);
    c->setObjectName(nombre);
    return c;
  };
  // All 17 criteria boxes are made with the same mask in both variants. The layout places only the
  // ones each variant lists; unlisted boxes have no place in the layout.
  for (int i = 0; i < 17; ++i) {
    criterios_[i] = nuevaCaja(QString("Text3_%1").arg(i));
    criterios_[i]->setText(Q(f.criterios[i]));
  }
  titulo_ = new QLineEdit(Q(f.titulo), this);
  titulo_->setObjectName("Text1");
  subtitulo_ = new QLineEdit(Q(f.subtitulo), this);
  subtitulo_->setObjectName("Text2");
  imagen_ = new QLineEdit(Q(f.imagen), this);
  imagen_->setObjectName("Text4");
  for (int i = 0; i < 4; ++i) {
    fondo_[i] = nuevaCaja(QString("Text5_%1").arg(i));
    fondo_[i]->setText(Q(f.fondo[i]));
  }
  acumular_ = new QCheckBox("Acumular caudales antes de aplicar Qd >= 1.5 LPS", this);
  acumular_->setObjectName("chkModoAcumula");
  acumular_->setChecked(f.acumular);

  auto* raiz = new QVBoxLayout(this);
  auto* cabeza = new QGridLayout;
  cabeza->addWidget(Rotulo("Título ", titulo_, this), 0, 0);
  cabeza->addWidget(titulo_, 0, 1, 1, 8);
  cabeza->addWidget(Rotulo("Subtítulo ", subtitulo_, this), 1, 0);
  cabeza->addWidget(subtitulo_, 1, 1, 1, 8);
  raiz->addLayout(cabeza);

  // A column of criteria: caption, box, unit and ">>" when it has a table.
  auto columna = [&](QGridLayout* g, const std::vector<FilaCriterio>& filas, int r = 0) {
    // Adds rows from `r` and returns the next free row, so callers can go on below. A row with a
    // table gets a ">>" button, and `botones_`, `destinos_` and `descripciones_` each gain one
    // entry at the same index, which the click passes to Referencia: the third button gets index
    // 2. `tablas.at` throws when a table number is past the list.
    for (const FilaCriterio& c : filas) {
      QLineEdit* caja = criterios_[c.caja];
      g->addWidget(Rotulo(c.rotulo, caja, this), r, 0);
      g->addWidget(caja, r, 1);
      if (c.tabla >= 0) {
        auto* b = new QPushButton(">>", this);
        b->setObjectName(QString("cmdVentana_%1").arg(c.tabla));
        b->setFixedWidth(32);
        b->setAutoDefault(false);
        const int indice = static_cast<int>(botones_.size());
        connect(b, &QPushButton::clicked, this, [this, indice] { Referencia(indice); });
        g->addWidget(b, r, 2);
        botones_.push_back(b);
        destinos_.push_back(c.caja);
        DescripcionReferencia d;
        d.tabla = tablas.at(static_cast<std::size_t>(c.tabla));
        descripciones_.push_back(d);
      }
      ++r;
    }
    return r;
  };

  if (pluvial) {
    namespace g = generales_pluvial;
    criterios_[g::kFormula]->setEnabled(false);  // filled only by its button
    auto* criterios = new QGroupBox(this);
    auto* grid = new QGridLayout(criterios);
    std::vector<FilaCriterio> filas = {
        {g::kImpermeabilidad, "Coeficiente de Impermeabilidad ", 0},
        {g::kProfundidadMinima, "Profundidad Mínima [m]", 1},
        {g::kFuerzaArrastre, "Fuerza de Arrastre Mínima (Tao) [Kg/m²]", -1},
        {g::kVelocidadMinima, "Velocidad Mínima [m/sg]", -1},
        {g::kVelocidadMaxima, "Velocidad Máxima [m/sg]", 2},
        {g::kQSobreQ, "Profundidad Hidráulica Máxima (q/Q) ", -1},
        {g::kFormula, "Fórmula Tiempo de Entrada ", 3},
        {g::kRetardo, "Coeficiente [m] de Retardo ", 4},
        {g::kConstanteA, "Constante [a] de V Superficial ", 5},
        {g::kAnchoCamara, "Ancho de la Cámara de Inspección [m]", -1},
        {g::kCaidaBatea, "Caída Batea [m]", -1},
        {g::kManning, "N de Manning ", 6},
        {g::kDiametroMinimo, diametro, 7},
        {g::kTcInicial, "Tc mínimo tramo inicial (min) ", -1},
        {g::kTcNoInicial, "Tc mínimo tramo no inicial (min) ", -1},
        {g::kTcMaximo, "Tc máximo (min) ", -1},
        {g::kTeMinimo, "Te mínimo (min) ", -1},
    };
    // Two columns of criteria side by side.
    auto* izquierda = new QGridLayout;
    auto* derecha = new QGridLayout;
    // The first nine rows go on the left; the other eight go on the right, with the check box
    // below them.
    columna(izquierda, std::vector<FilaCriterio>(filas.begin(), filas.begin() + 9));
    int r = columna(derecha, std::vector<FilaCriterio>(filas.begin() + 9, filas.end()));
    derecha->addWidget(acumular_, r, 0, 1, 3);
    grid->addLayout(izquierda, 0, 0);
    grid->addLayout(derecha, 0, 1);
    raiz->addWidget(criterios);
  } else {
    namespace g = generales_sanitario;
    auto* izquierda = new QGroupBox(this);
    auto* gi = new QGridLayout(izquierda);
    int r = columna(gi, {
        {g::kConsumo, "Consumo medio diario por habitante [L/hab.dia] ", -1},
        {g::kDensidad, "Densidad de Población [hab/Ha]", -1},
        {g::kRetorno, "Coeficiente de retorno", 0},
        {g::kIndustrial, "Contribución industrial [L/sg.Ha] ", 1},
        {g::kComercial, "Contribución comercial [L/sg.Ha] ", 2},
        {g::kInstitucional, "Contribución institucional [L/sg.Ha] ", 3},
    });
    gi->addWidget(new QLabel("Fórmula de mayoración caudal ", this), r++, 0, 1, 3);
    const char* nombres[] = {"Harmon", "Babbit", "Flores", "Los Angeles", "Tchobanoglous"};
    auto* filaFormulas = new QHBoxLayout;
    // Only the sanitary variant makes these check boxes. In the pluvial variant none are made, and
    // Formulario tests each pointer before reading it.
    for (int i = 0; i < kFormulasMayoracion; ++i) {
      formulas_[i] = new QCheckBox(nombres[i], this);
      formulas_[i]->setObjectName(QString("chkFormula_%1").arg(i));
      formulas_[i]->setChecked(f.formulas[i]);
      filaFormulas->addWidget(formulas_[i]);
    }
    gi->addLayout(filaFormulas, r++, 0, 1, 3);
    // Continues in the same grid, below the formulas.
    columna(gi, {{g::kErradas, "Aporte por conexiones erradas [L/sg.Ha] ", 4},
                 {g::kInfiltracion, "Aporte por infiltración [L/sg.Ha] ", 5}}, r);
    auto* derecha = new QGroupBox(this);
    auto* gd = new QGridLayout(derecha);
    int rd = columna(gd, {
        {g::kProfundidadMinima, "Profundidad Mínima [m]", 6},
        {g::kFuerzaArrastre, "Fuerza de Arrastre Mínima (Tao)[Kg/m²]", -1},
        {g::kVelocidadMinima, "Velocidad Mínima [m/sg]", -1},
        {g::kQSobreQ, "Profundidad hidráulica máxima (q/Q) ", -1},
        {g::kAnchoCamara, "Ancho de la Cámara de Inspección [m]", -1},
        {g::kCaidaBatea, "Caída Batea [m]", -1},
        {g::kManning, "N de Manning ", 7},
        {g::kDiametroMinimo, diametro, 8},
    });
    gd->addWidget(acumular_, rd, 0, 1, 3);
    auto* marcos = new QHBoxLayout;
    marcos->addWidget(izquierda);
    marcos->addWidget(derecha);
    raiz->addLayout(marcos);
    criterios_[6]->hide();  // there is no Text3(6)
  }

  // The background image and its corners.
  auto* fondo = new QGridLayout;
  fondo->addWidget(Rotulo("Imagen de Fondo ", imagen_, this), 0, 0);
  fondo->addWidget(imagen_, 0, 1, 1, 7);
  botonImagen_ = new QPushButton(">>", this);
  botonImagen_->setObjectName(pluvial ? "cmdVentana_7" : "cmdVentana_9");
  botonImagen_->setFixedWidth(32);
  botonImagen_->setAutoDefault(false);
  connect(botonImagen_, &QPushButton::clicked, this, &Generales::ElegirImagen);
  fondo->addWidget(botonImagen_, 0, 8);
  const char* esquinas[] = {"Xi ", "Yi", "Xf ", "Yf"};
  // The four corners share one row: each caption goes in column 2i and its box in 2i+1.
  for (int i = 0; i < 4; ++i) {
    fondo->addWidget(Rotulo(esquinas[i], fondo_[i], this), 1, 2 * i);
    fondo->addWidget(fondo_[i], 1, 2 * i + 1);
  }
  raiz->addLayout(fondo);
  QPushButton* aceptar = nullptr;
  // FilaAceptarCancelar hands back its accept button, which is connected to Aceptar, so validation
  // runs before the dialog closes.
  raiz->addLayout(FilaAceptarCancelar(this, &aceptar));
  connect(aceptar, &QPushButton::clicked, this, &Generales::Aceptar);
}

FormularioGenerales Generales::Formulario() const {
  // Reads every box as text, including hidden and disabled ones. The pluvial variant has no
  // formula check boxes, so it keeps the project's formulas and overwrites the false values the
  // loop gave.
  FormularioGenerales f;
  f.titulo = S(titulo_);
  f.subtitulo = S(subtitulo_);
  f.imagen = S(imagen_);
  for (int i = 0; i < 4; ++i) f.fondo[i] = S(fondo_[i]);
  for (int i = 0; i < 17; ++i) f.criterios[i] = S(criterios_[i]);
  for (int i = 0; i < kFormulasMayoracion; ++i) f.formulas[i] = formulas_[i] && formulas_[i]->isChecked();
  if (sesion_.variante == Variante::Pluvial) f.formulas = sesion_.proyecto.Generales.FormulasMayoracion;
  f.acumular = acumular_->isChecked();
  return f;
}

void Generales::Referencia(int indice) {
  DescripcionReferencia& d = descripciones_.at(static_cast<std::size_t>(indice));
  QPushButton* b = botones_.at(static_cast<std::size_t>(indice));
  // The reference window is placed 120 pixels right of and 80 below the button's top-left corner
  // on screen. A cancel, or a value that is blank after trimming, leaves the box untouched.
  // Otherwise the value goes to the box bound to this button, even a disabled one.
  d.posicion = b->mapToGlobal(QPoint(0, 0)) + QPoint(120, 80);
  std::optional<std::string> valor = elegirReferencia(d);
  if (!valor) return;
  const QString texto = ValorDeReferencia(*valor, seps_.decimal).trimmed();
  if (texto.isEmpty()) return;  // an empty value is ignored
  criterios_[destinos_.at(static_cast<std::size_t>(indice))]->setText(texto);
}

void Generales::ElegirImagen() {
  // The file dialog stores its choice in the project: keep the project as it was until
  // "&Aceptar", and put the choice in the box only.
  std::string& imagen = sesion_.proyecto.Generales.ImagenFondo;
  // The box's text goes into the project for the call, and the project's previous value is
  // restored after it, whether or not a file was chosen.
  const std::string antes = imagen;
  imagen = S(imagen_);
  const bool elegido = DialogoArchivo(sesion_, ModoDialogo::ElegirImagenFondo);
  const std::string elegida = imagen;
  imagen = antes;
  if (elegido) imagen_->setText(Q(elegida));
}

void Generales::Aceptar() {
  const FormularioGenerales f = Formulario();
  if (auto m = ValidarGenerales(sesion_.variante, f, seps_)) {
    ui_.Mostrar(*m);
    return;
  }
  // Compared before the command runs, while the project still holds the previous image.
  imagenCambiada_ = f.imagen != sesion_.proyecto.Generales.ImagenFondo;
  historial_.Ejecutar(ComandoGenerales(sesion_.proyecto, f, seps_, sesion_.RutaProyecto()));
  accept();
}

// --- PropCamara ------------------------------------------------------------------------------

PropCamara::PropCamara(Sesion& sesion, InteraccionQt& ui, const NuevaCamara& fila, int elegido, QWidget* padre)
    : QDialog(padre), sesion_(sesion), ui_(ui), fila_(fila), elegido_(elegido), seps_(SeparadoresDe(sesion)) {
  setObjectName("propCamara");
  setWindowTitle(elegido != 0 ? "Editar Cámara" : "Nueva Cámara");
  // Seven boxes in a fixed order. The number has no mask, so CajaFiltrada lets any key through;
  // each other box shows its value with the user's separator. The cover level is also limited to 7
  // characters.
  const char* rotulos[] = {"&Número ", "&Cota Tapa (m) ", "&Prof. Mínima (m) ", "&Ancho (m) ",
                           "&X (m) ", "&Y (m) ", "&Q adicional (Lt/sg) "};
  const char* mascaras[] = {"", "####0.00", "0.00", "0.00", "#####0.00", "#####0.00", "#####0.00"};
  auto* raiz = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  for (int i = 0; i < 7; ++i) {
    auto* c = new CajaFiltrada(mascaras[i], seps_.decimal, this);
    c->setObjectName(QString("txtCamara_%1").arg(i + 1));
    c->setText(i == 0 ? Q(fila.Etiqueta) : Q(TextoRegional(fila.Valores[i], seps_.decimal)));
    if (i == 1) c->setMaxLength(7);
    cajas_[i] = c;
    g->addWidget(Rotulo(rotulos[i], c, this), i, 0);
    g->addWidget(c, i, 1);
  }
  raiz->addLayout(g);
  QPushButton* aceptar = nullptr;
  raiz->addLayout(FilaAceptarCancelar(this, &aceptar));
  connect(aceptar, &QPushButton::clicked, this, &PropCamara::Aceptar);
}

void PropCamara::Aceptar() {
  std::array<std::string, 7> t;
  for (int i = 0; i < 7; ++i) t[i] = S(cajas_[i]);
  // `elegido_` 0 means a new chamber. CamaraDesde builds the row and reports whether anything
  // changed; with no change, the dialog still closes with Accepted, but DatosAceptados gives false
  // and no command runs.
  if (auto m = ValidarCamara(sesion_.proyecto, elegido_, t, seps_)) {
    ui_.Mostrar(*m);
    return;
  }
  bool cambio = false;
  fila_ = CamaraDesde(fila_, t, seps_, elegido_ == 0, cambio);
  aceptados_ = cambio;
  accept();
}

// --- PropTramo -------------------------------------------------------------------------------

PropTramo::PropTramo(Sesion& sesion, InteraccionQt& ui, const NuevoTramo& fila, int elegido, QWidget* padre)
    : QDialog(padre), sesion_(sesion), ui_(ui), fila_(fila), elegido_(elegido), seps_(SeparadoresDe(sesion)) {
  setObjectName("propTramo");
  setWindowTitle(elegido != 0 ? "Editar Tramo" : "Nuevo Tramo");
  const Proyecto& p = sesion.proyecto;
  const bool pluvial = p.variante == Variante::Pluvial;
  const QString diametro = sesion.DiametrosEnMilimetros ? "&Diámetro (mm) " : "&Diámetro (pulg) ";
  std::vector<std::pair<QString, QString>> campos;
  if (pluvial) {
    // Each entry is a caption and a mask; the pluvial variant has 13 fields and the sanitary one
    // has 16.
    campos = {{"Cámara &Inicial ", ""}, {"Cámara &Final ", ""}, {"I&nicial (S/N) ", "B"},
              {"&Area (Ha) ", "##0.000"}, {"&Tc (min) ", "##0.000"}, {"&Longitud (m) ", "###0.00"},
              {diametro, "#0.00"}, {"N manning ", "0.000"}, {"Cota Tapa Inicial (m) ", "####0.00"},
              {"Cota Tapa Final (m) ", "####0.00"}, {"Restricción Inicial (m) ", "0.00"},
              {"Restricción Final (m) ", "0.00"}, {"Ancho E&xcavación (m) ", "0.00"}};
  } else {
    campos = {{"Cámara &Inicial ", ""}, {"Cámara &Final ", ""}, {"I&nicial (S/N) ", "B"},
              {"&Area Doméstica (Ha) ", "##0.000"}, {"Densidad (hab/Ha) ", "##0.0"},
              {"&Area Industrial (Ha) ", "##0.000"}, {"&Area Comercial (Ha) ", "##0.000"},
              {"&Area Institucional (Ha) ", "##0.000"}, {"&Longitud (m) ", "###0.00"},
              {diametro, "#0.00"}, {"N Manning ", "0.000"}, {"Cota Tapa Inicial (m) ", "####0.00"},
              {"Cota Tapa Final (m) ", "####0.00"}, {"Restricción Inicial (m) ", "0.00"},
              {"Restricción Final (m) ", "0.00"}, {"Ancho E&xcavación (m) ", "0.00"}};
  }
  // ColumnaCotaInicial is the 1-based column of the initial cover level; box i stands for column i
  // + 1. Both cover levels are disabled, because MostrarCota fills them from the chambers.
  const int cotaInicial = ColumnaCotaInicial(p.variante);
  // Chamber numbers are stored as float. One outside 1 to NumCamaras shows as an empty box.
  auto etiqueta = [&p](float fila) {
    const int f = static_cast<int>(fila);
    return f >= 1 && f <= p.NumCamaras() ? Q(p.Nombre(f)) : QString();
  };
  auto* raiz = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  for (int i = 0; i < static_cast<int>(campos.size()); ++i) {
    auto* c = new CajaFiltrada(campos[i].second, seps_.decimal, this);
    c->setObjectName(QString("txtTramo_%1").arg(i + 1));
    if (i < 2) c->setText(etiqueta(fila.Valores[i]));
    else if (i == 2) c->setText(fila.Valores[2] != 0 ? "S" : "N");
    else c->setText(Q(TextoRegional(fila.Valores[i], seps_.decimal)));
    QLabel* l = Rotulo(campos[i].first, c, this);
    if (i + 1 == cotaInicial || i + 1 == cotaInicial + 1) {
      c->setEnabled(false);
      l->setEnabled(false);
    }
    cajas_.push_back(c);
    g->addWidget(l, i, 0);
    g->addWidget(c, i, 1);
  }
  // Leaving a chamber box fills its cover level.
  connect(cajas_[0], &QLineEdit::editingFinished, this, [this] { MostrarCota(0); });
  connect(cajas_[1], &QLineEdit::editingFinished, this, [this] { MostrarCota(1); });

  // With "Calcular Longitudes" the length comes from the chambers' coordinates.
  const int de = static_cast<int>(fila.Valores[0]), a = static_cast<int>(fila.Valores[1]);
  // With "Calcular Longitudes" on and both chambers valid, the length is the distance between
  // their coordinates: chambers at (0, 0) and (3, 4) give 5, shown as "5.00" or "5,00". The
  // rounded value is also stored in the row, so the row agrees with the box. Chambers at the same
  // point keep the stored length.
  if (sesion.config.CalcularLongitudes != 0 && de >= 1 && a >= 1 && de <= p.NumCamaras() && a <= p.NumCamaras()) {
    const double x1 = p.TablaCamaras(de, camara::k05X), y1 = p.TablaCamaras(de, camara::k06Y);
    const double x2 = p.TablaCamaras(a, camara::k05X), y2 = p.TablaCamaras(a, camara::k06Y);
    if (x1 != x2 || y1 != y2) {
      const std::string texto = FormatoMascara(std::hypot(x1 - x2, y1 - y2), "###0.00", seps_.decimal, seps_.miles);
      const int col = ColumnaLongitud(p.variante);
      cajas_[col - 1]->setText(Q(texto));
      fila_.Valores[col - 1] = ValorNumerico(texto, seps_.decimal, seps_.miles);
    }
  }
  raiz->addLayout(g);
  QPushButton* aceptar = nullptr;
  raiz->addLayout(FilaAceptarCancelar(this, &aceptar));
  connect(aceptar, &QPushButton::clicked, this, &PropTramo::Aceptar);
}

void PropTramo::MostrarCota(int caja) {
  const Proyecto& p = sesion_.proyecto;
  // `caja` 0 or 1 selects the start or end chamber and its cover level column. An unknown chamber
  // (row 0) leaves the box as it is.
  const int fila = BuscarCamara(p, cajas_[caja]->text().trimmed().toStdString());
  if (fila == 0) return;
  const int col = ColumnaCotaInicial(p.variante) + caja;
  cajas_[col - 1]->setText(Q(TextoRegional(p.TablaCamaras(fila, camara::k02CotaTapa), seps_.decimal)));
}

void PropTramo::Aceptar() {
  // As when the focus leaves the chamber boxes for the button.
  MostrarCota(0);
  MostrarCota(1);
  std::vector<std::string> t;
  for (const QLineEdit* c : cajas_) t.push_back(S(c));
  if (auto m = ValidarTramo(sesion_.proyecto, elegido_, t, seps_)) {
    // This one message, matched by its exact text, also gets a beep.
    if (m->texto == "Debe especificar una cámara existente") ui_.Pitido();
    ui_.Mostrar(*m);
    return;
  }
  bool cambio = false;
  // As in PropCamara, an unchanged row leaves DatosAceptados false, so no command runs.
  fila_ = TramoDesde(sesion_.proyecto, fila_, t, seps_, elegido_ == 0, cambio);
  aceptados_ = cambio;
  accept();
}

// --- FrmNumero -------------------------------------------------------------------------------

FrmNumero::FrmNumero(Sesion& sesion, InteraccionQt& ui, Historial& historial, QWidget* padre)
    : QDialog(padre), sesion_(sesion), ui_(ui), historial_(historial) {
  setObjectName("frmNumero");
  setWindowTitle(sesion.variante == Variante::Pluvial ? "Número de Cámaras y Tramos" : "");
  auto* raiz = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  const char* rotulos[] = {"Número Total de Cámaras ", "Número Total de Tramos "};
  const int valores[] = {sesion.proyecto.NumCamaras(), sesion.proyecto.NumTramos()};
  for (int i = 0; i < 2; ++i) {
    auto* c = new CajaFiltrada("#####", sesion.SeparadorDecimal, this);
    c->setObjectName(QString("mskText_%1").arg(i));
    c->setMaxLength(5);
    c->setText(QString::number(valores[i]));
    cajas_[i] = c;
    g->addWidget(Rotulo(rotulos[i], c, this), i, 0);
    g->addWidget(c, i, 1);
  }
  raiz->addLayout(g);
  QPushButton* aceptar = nullptr;
  raiz->addLayout(FilaAceptarCancelar(this, &aceptar));
  connect(aceptar, &QPushButton::clicked, this, &FrmNumero::Aceptar);
}

void FrmNumero::Aceptar() {
  const Proyecto& p = sesion_.proyecto;
  // A negative count means a box that is no usable count, shown as the limit of rows.
  const int c = CuentaDesde(S(cajas_[0]));
  const int t = CuentaDesde(S(cajas_[1]));
  if (c < 0 || t < 0) {
    Mensaje m;
    m.texto = "Un proyecto tiene a lo sumo " + std::to_string(kMaxFilas) + " cámaras y " +
              std::to_string(kMaxFilas) + " tramos";
    m.icono = Icono::Exclamacion;
    ui_.Mostrar(m);
    return;
  }
  // Lowering either count beeps and asks first; the chamber question names the sections affected.
  // An answer other than "Sí" puts the current count back in the box and leaves the dialog open.
  if (c < p.NumCamaras()) {
    ui_.Pitido();
    if (ui_.Mostrar(PreguntaDisminuir(true, TramosAfectados(p, c, t))) != Respuesta::Si) {
      cajas_[0]->setText(QString::number(p.NumCamaras()));
      return;
    }
  }
  if (t < p.NumTramos()) {
    ui_.Pitido();
    if (ui_.Mostrar(PreguntaDisminuir(false, 0)) != Respuesta::Si) {
      cajas_[1]->setText(QString::number(p.NumTramos()));
      return;
    }
  }
  historial_.Ejecutar(ComandoNumero(p, c, t));
  accept();
}

// --- DecimalesFrm ----------------------------------------------------------------------------

DecimalesFrm::DecimalesFrm(Sesion& sesion, InteraccionQt& ui, QWidget* padre)
    : QDialog(padre), sesion_(sesion), ui_(ui) {
  setObjectName("DecimalesFrm");
  setWindowTitle("Configuración de Decimales");
  auto* raiz = new QVBoxLayout(this);
  auto* marco = new QGroupBox(" Decimales en Tablas de Resultados ", this);
  auto* g = new QGridLayout(marco);
  opciones_[0] = new QRadioButton("Predeterminados ", marco);
  opciones_[1] = new QRadioButton("Personalizados", marco);
  opciones_[0]->setObjectName("Option1_0");
  opciones_[1]->setObjectName("Option1_1");
  caja_ = new CajaFiltrada("##", sesion.SeparadorDecimal, marco);
  caja_->setObjectName("Text1");
  caja_->setMaxLength(5);
  caja_->setText(QString::number(sesion.config.NumeroDecimales));
  // A nonzero setting means custom decimals. The box is enabled only while the second option is
  // checked.
  const bool personalizados = sesion.config.UsarDecimalesPersonalizados != 0;
  opciones_[personalizados ? 1 : 0]->setChecked(true);
  caja_->setEnabled(personalizados);
  connect(opciones_[1], &QRadioButton::toggled, caja_, &QLineEdit::setEnabled);
  g->addWidget(opciones_[0], 0, 0);
  g->addWidget(opciones_[1], 1, 0);
  g->addWidget(caja_, 1, 1);
  raiz->addWidget(marco);
  QPushButton* aceptar = nullptr;
  raiz->addLayout(FilaAceptarCancelar(this, &aceptar));
  connect(aceptar, &QPushButton::clicked, this, &DecimalesFrm::Aceptar);
}

void DecimalesFrm::Aceptar() {
  const bool personalizados = opciones_[1]->isChecked();
  if (auto m = ValidarDecimales(personalizados, S(caja_))) {
    ui_.Mostrar(*m);
    return;
  }
  // Writes −1 for custom and 0 for default, matching the nonzero test when the dialog opens. The
  // box's number is stored even when the defaults are chosen.
  sesion_.config.UsarDecimalesPersonalizados = personalizados ? -1 : 0;
  sesion_.config.NumeroDecimales = static_cast<int>(NumeroInicial(S(caja_)));
  accept();
}

// --- The commands ------------------------------------------------------------------------------

bool EditarGenerales(Sesion& s, InteraccionQt& ui, Historial& historial, QWidget* padre, bool* imagenCambiada) {
  // Generales runs its command itself, so a change shows up as a new step in the history. The
  // image flag is reported however the dialog closed.
  const int pasos = historial.Pasos();
  Generales d(s, ui, historial, padre);
  d.exec();
  if (imagenCambiada) *imagenCambiada = d.ImagenCambiada();
  return historial.Pasos() != pasos;
}

bool EditarCamara(Sesion& s, InteraccionQt& ui, Historial& historial, int fila, QWidget* padre,
                  const NuevaCamara* nueva) {
  Proyecto& p = s.proyecto;
  // A row in range is edited. Otherwise the new chamber comes from `nueva` or from
  // PropuestaCamara. A command runs only when the dialog was accepted with changed data and
  // ComandoCamara gave one.
  const bool existe = fila >= 1 && fila <= p.NumCamaras();
  const NuevaCamara buffer = existe ? FilaCamaraDe(p, fila) : nueva ? *nueva : PropuestaCamara(p, 0, 0);
  PropCamara d(s, ui, buffer, existe ? fila : 0, padre);
  if (d.exec() != QDialog::Accepted || !d.DatosAceptados()) return false;
  auto cmd = ComandoCamara(p, existe ? fila : 0, d.Fila());
  if (!cmd) return false;
  historial.Ejecutar(std::move(cmd));
  return true;
}

bool EditarTramo(Sesion& s, InteraccionQt& ui, Historial& historial, int fila, QWidget* padre,
                 const NuevoTramo* nuevo) {
  Proyecto& p = s.proyecto;
  // As EditarCamara, but for sections; the command also takes the unit of the diameters.
  const bool existe = fila >= 1 && fila <= p.NumTramos();
  const NuevoTramo buffer = existe ? FilaTramoDe(p, fila) : nuevo ? *nuevo : PropuestaTramo(p, 0, 0);
  PropTramo d(s, ui, buffer, existe ? fila : 0, padre);
  if (d.exec() != QDialog::Accepted || !d.DatosAceptados()) return false;
  auto cmd = ComandoTramo(p, existe ? fila : 0, d.Fila(), s.DiametrosEnMilimetros);
  if (!cmd) return false;
  historial.Ejecutar(std::move(cmd));
  return true;
}

bool EditarNumero(Sesion& s, InteraccionQt& ui, Historial& historial, QWidget* padre) {
  // FrmNumero runs its command itself, so a change shows up as a new step in the history.
  const int pasos = historial.Pasos();
  FrmNumero d(s, ui, historial, padre);
  d.exec();
  return historial.Pasos() != pasos;
}

bool EditarDecimales(Sesion& s, InteraccionQt& ui, QWidget* padre) {
  // The dialog writes the session's settings itself, so accepting it is the change.
  DecimalesFrm d(s, ui, padre);
  return d.exec() == QDialog::Accepted;
}

}  // namespace cauzal::gui
