#include "edit/datos_dialogos.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/comandos_archivo.h"
#include "model/numeros.h"

namespace cauzal {

namespace {

std::string Recortar(const std::string& t) {
  const auto a = t.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  const auto b = t.find_last_not_of(" \t");
  return t.substr(a, b - a + 1);
}

std::string Mayusculas(std::string t) {
  for (char& c : t)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return t;
}

float Valor(const std::string& t, Separadores s) { return ValorNumerico(t, s.decimal, s.miles); }

std::string Texto(float v, Separadores s) { return TextoRegional(v, s.decimal); }

Mensaje Aviso(std::string texto, std::string titulo = {}, Icono icono = Icono::Exclamacion) {
  Mensaje m;
  m.texto = std::move(texto);
  m.titulo = std::move(titulo);
  m.icono = icono;
  return m;
}

bool Distinto(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) != 0; }

// A value that must be above zero (a zero depth, width or velocity makes the design
// meaningless; a non-finite one cannot be stored).
bool NoPositivo(float v) { return !std::isfinite(v) || v <= 0; }

// The storm and sanitary fields edited by number boxes: (box index, field).
struct CampoNumero {
  int caja;
  float DatosGenerales::*campo;
};

const std::vector<CampoNumero>& CamposPluvial() {
  namespace g = generales_pluvial;
  static const std::vector<CampoNumero> c = {
      {g::kImpermeabilidad, &DatosGenerales::CoeficienteImpermeabilidad},
      {g::kProfundidadMinima, &DatosGenerales::ProfundidadMinima},
      {g::kFuerzaArrastre, &DatosGenerales::FuerzaArrastreMinima},
      {g::kVelocidadMinima, &DatosGenerales::VelocidadMinima},
      {g::kVelocidadMaxima, &DatosGenerales::VelocidadMaxima},
      {g::kQSobreQ, &DatosGenerales::ProfundidadHidraulicaMaxima},
      {g::kRetardo, &DatosGenerales::CoeficienteRetardo},
      {g::kConstanteA, &DatosGenerales::ConstanteVSuperficial},
      {g::kAnchoCamara, &DatosGenerales::AnchoCamara},
      {g::kCaidaBatea, &DatosGenerales::CaidaBatea},
      {g::kManning, &DatosGenerales::NManning},
      {g::kDiametroMinimo, &DatosGenerales::DiametroMinimo},
      {g::kTcInicial, &DatosGenerales::TcMinimoInicial},
      {g::kTcNoInicial, &DatosGenerales::TcMinimoNoInicial},
      {g::kTcMaximo, &DatosGenerales::TcMaximo},
      {g::kTeMinimo, &DatosGenerales::TeMinimo},
  };
  return c;
}

const std::vector<CampoNumero>& CamposSanitario() {
  namespace g = generales_sanitario;
  static const std::vector<CampoNumero> c = {
      {g::kConsumo, &DatosGenerales::ConsumoPorHabitante},
      {g::kDensidad, &DatosGenerales::DensidadPoblacion},
      {g::kRetorno, &DatosGenerales::CoeficienteRetorno},
      {g::kIndustrial, &DatosGenerales::ContribucionIndustrial},
      {g::kComercial, &DatosGenerales::ContribucionComercial},
      {g::kInstitucional, &DatosGenerales::ContribucionInstitucional},
      {g::kErradas, &DatosGenerales::AporteConexionesErradas},
      {g::kInfiltracion, &DatosGenerales::AporteInfiltracion},
      {g::kProfundidadMinima, &DatosGenerales::ProfundidadMinima},
      {g::kFuerzaArrastre, &DatosGenerales::FuerzaArrastreMinima},
      {g::kVelocidadMinima, &DatosGenerales::VelocidadMinima},
      {g::kQSobreQ, &DatosGenerales::ProfundidadHidraulicaMaxima},
      {g::kAnchoCamara, &DatosGenerales::AnchoCamara},
      {g::kCaidaBatea, &DatosGenerales::CaidaBatea},
      {g::kManning, &DatosGenerales::NManning},
      {g::kDiametroMinimo, &DatosGenerales::DiametroMinimo},
  };
  return c;
}

const std::vector<CampoNumero>& Campos(Variante v) {
  return v == Variante::Pluvial ? CamposPluvial() : CamposSanitario();
}

// The four criteria the design divides by or needs above zero, with the message naming each.
std::optional<Mensaje> CriteriosPositivos(const FormularioGenerales& f, Separadores s, int profundidad,
                                          int arrastre, int velocidad, int ancho) {
  const std::pair<int, const char*> casos[] = {
      {profundidad, "La profundidad mínima debe ser mayor que cero"},
      {arrastre, "La fuerza de arrastre mínima debe ser mayor que cero"},
      {velocidad, "La velocidad mínima debe ser mayor que cero"},
      {ancho, "El ancho de la cámara de inspección debe ser mayor que cero"},
  };
  for (const auto& [caja, texto] : casos)
    if (NoPositivo(Valor(f.criterios[caja], s))) return Aviso(texto);
  return std::nullopt;
}

std::optional<Mensaje> ImagenInviable(const FormularioGenerales& f, Separadores s) {
  if (Recortar(f.imagen).empty()) return std::nullopt;
  const float xi = Valor(f.fondo[0], s), yi = Valor(f.fondo[1], s);
  const float xf = Valor(f.fondo[2], s), yf = Valor(f.fondo[3], s);
  if (xi == xf || yi == yf) return Aviso("Las coordenadas para la imagen de fondo son inviables");
  return std::nullopt;
}

const char* kMensajeQ = "La relación q/Q debe ser mayor que cero y menor que uno";
const char* kMensajeManning =
    "El coeficiente de Manning debe ser mayor que cero (0) y menor que uno (1).";
const char* kMensajeDiametro = "El diámetro mínimo (nominal) debe ser mayor que cero";

std::optional<Mensaje> ValidarPluvial(const FormularioGenerales& f, Separadores s) {
  namespace g = generales_pluvial;
  const auto v = [&](int caja) { return Valor(f.criterios[caja], s); };
  if (Recortar(f.criterios[g::kVelocidadMaxima]).empty())
    return Aviso("Debe elegir una velocidad máxima");
  if (NoPositivo(v(g::kVelocidadMaxima))) return Aviso("La velocidad máxima debe ser mayor que cero");
  if (auto m = CriteriosPositivos(f, s, g::kProfundidadMinima, g::kFuerzaArrastre, g::kVelocidadMinima,
                                  g::kAnchoCamara))
    return m;
  const float q = v(g::kQSobreQ);
  if (q == 0 || q >= 1 || !std::isfinite(q)) return Aviso(kMensajeQ);
  if (v(g::kDiametroMinimo) <= 0 || !std::isfinite(v(g::kDiametroMinimo))) return Aviso(kMensajeDiametro);
  const std::string formula = Mayusculas(Recortar(f.criterios[g::kFormula]));
  if (formula.empty()) return Aviso("Debe elegir una fórmula para calcular el tiempo de entrada");
  if (formula == "KERBY" && v(g::kRetardo) <= 0) return Aviso("Debe indicar un coeficiente [m] de retardo");
  if (formula == "SCS" && v(g::kConstanteA) <= 0)
    return Aviso("Debe indicar una constante [a] de velocidad superficial");
  const float n = v(g::kManning);
  if (n <= 0 || n > 1 || !std::isfinite(n)) return Aviso(kMensajeManning);
  if (!(v(g::kTcInicial) < v(g::kTcMaximo)) || !(v(g::kTcNoInicial) < v(g::kTcMaximo)))
    return Aviso("El tiempo de concentración máximo debe ser mayor que el tiempo de concentración mínimo");
  return ImagenInviable(f, s);
}

std::optional<Mensaje> ValidarSanitario(const FormularioGenerales& f, Separadores s) {
  namespace g = generales_sanitario;
  const auto v = [&](int caja) { return Valor(f.criterios[caja], s); };
  if (std::none_of(f.formulas.begin(), f.formulas.end(), [](bool b) { return b; }))
    return Aviso("Debe elegir al menos una fórmula para calcular el factor de mayoración del caudal");
  const float q = v(g::kQSobreQ);
  if (q == 0 || q >= 1 || !std::isfinite(q)) return Aviso(kMensajeQ);
  const float n = v(g::kManning);
  if (n <= 0 || n > 1 || !std::isfinite(n)) return Aviso(kMensajeManning);
  if (v(g::kDiametroMinimo) <= 0 || !std::isfinite(v(g::kDiametroMinimo))) return Aviso(kMensajeDiametro);
  if (auto m = CriteriosPositivos(f, s, g::kProfundidadMinima, g::kFuerzaArrastre, g::kVelocidadMinima,
                                  g::kAnchoCamara))
    return m;
  // The image check orders the corners first (only for the check).
  return ImagenInviable(f, s);
}

}  // namespace

// --- General data ----------------------------------------------------------------------------

FormularioGenerales FormularioDe(const Proyecto& p, Separadores s) {
  const DatosGenerales& d = p.Generales;
  FormularioGenerales f;
  f.titulo = d.Titulo;
  f.subtitulo = d.Subtitulo;
  f.imagen = d.ImagenFondo;
  f.fondo = {Texto(d.FondoXi, s), Texto(d.FondoYi, s), Texto(d.FondoXf, s), Texto(d.FondoYf, s)};
  for (const CampoNumero& c : Campos(p.variante)) f.criterios[c.caja] = Texto(d.*c.campo, s);
  if (p.variante == Variante::Pluvial) f.criterios[generales_pluvial::kFormula] = d.FormulaTiempoEntrada;
  f.formulas = d.FormulasMayoracion;
  f.acumular = d.AcumularCaudales != 0;
  return f;
}

std::optional<Mensaje> ValidarGenerales(Variante v, const FormularioGenerales& f, Separadores s) {
  return v == Variante::Pluvial ? ValidarPluvial(f, s) : ValidarSanitario(f, s);
}

DatosGenerales GeneralesDesde(const DatosGenerales& antes, Variante v, const FormularioGenerales& f,
                              Separadores s) {
  DatosGenerales d = antes;
  if (f.titulo != d.Titulo) d.Titulo = f.titulo;
  if (f.subtitulo != d.Subtitulo) d.Subtitulo = f.subtitulo;
  for (const CampoNumero& c : Campos(v)) {
    const float x = Valor(f.criterios[c.caja], s);
    if (Distinto(x, d.*c.campo)) d.*c.campo = x;
  }
  float DatosGenerales::*fondo[] = {&DatosGenerales::FondoXi, &DatosGenerales::FondoYi,
                                    &DatosGenerales::FondoXf, &DatosGenerales::FondoYf};
  for (int i = 0; i < 4; ++i) {
    const float x = Valor(f.fondo[i], s);
    if (Distinto(x, d.*fondo[i])) d.*fondo[i] = x;
  }
  if (v == Variante::Pluvial) d.FormulaTiempoEntrada = f.criterios[generales_pluvial::kFormula];
  else d.FormulasMayoracion = f.formulas;
  d.AcumularCaudales = f.acumular ? 1 : 0;
  d.ImagenFondo = f.imagen;
  return d;
}

CambiarGenerales::CambiarGenerales(const Proyecto& p, DatosGenerales despues, std::string archivoFondo)
    : Comando("Datos Generales", true, cambio::kGenerales | cambio::kPlano),
      antes_(p.Generales),
      despues_(std::move(despues)),
      fondoAntes_(p.ArchivoFondo),
      fondoDespues_(std::move(archivoFondo)) {}

void CambiarGenerales::Hacer(Proyecto& p) {
  p.Generales = despues_;
  p.ArchivoFondo = fondoDespues_;
}

void CambiarGenerales::Deshacer(Proyecto& p) {
  p.Generales = antes_;
  p.ArchivoFondo = fondoAntes_;
}

namespace {

bool Iguales(const DatosGenerales& a, const DatosGenerales& b) {
  auto igual = [](float x, float y) { return !Distinto(x, y); };
  for (Variante v : {Variante::Pluvial, Variante::Sanitario})
    for (const CampoNumero& c : Campos(v))
      if (!igual(a.*c.campo, b.*c.campo)) return false;
  return a.Titulo == b.Titulo && a.Subtitulo == b.Subtitulo && a.ImagenFondo == b.ImagenFondo &&
         igual(a.FondoXi, b.FondoXi) && igual(a.FondoYi, b.FondoYi) && igual(a.FondoXf, b.FondoXf) &&
         igual(a.FondoYf, b.FondoYf) && a.FormulaTiempoEntrada == b.FormulaTiempoEntrada &&
         a.FormulasMayoracion == b.FormulasMayoracion && a.AcumularCaudales == b.AcumularCaudales;
}

}  // namespace

std::unique_ptr<Comando> ComandoGenerales(const Proyecto& p, const FormularioGenerales& f, Separadores s,
                                          const std::string& rutaProyecto) {
  DatosGenerales d = GeneralesDesde(p.Generales, p.variante, f, s);
  if (Iguales(d, p.Generales)) return nullptr;
  std::string fondo = p.ArchivoFondo;
  if (d.ImagenFondo != p.Generales.ImagenFondo) {
    // The plan draws the image where it is found; a name it cannot find is kept as typed.
    fondo = d.ImagenFondo.empty() ? std::string() : UbicarImagenFondo(d.ImagenFondo, rutaProyecto);
    if (fondo.empty()) fondo = d.ImagenFondo;
  }
  return std::make_unique<CambiarGenerales>(p, std::move(d), std::move(fondo));
}

// --- Chambers ----------------------------------------------------------------------------------

std::optional<Mensaje> ValidarCamara(const Proyecto& p, int fila, const std::array<std::string, 7>& t,
                                     Separadores s) {
  const std::string etiqueta = EtiquetaComoSeLee(t[0]);
  if (etiqueta.empty()) return Aviso("Debe especificar el número de la cámara", "Error de Datos");
  if (std::string e = ErrorEtiquetaCamara(etiqueta); !e.empty()) return Aviso(e, "Error de Datos");
  for (int i = 1; i <= p.NumCamaras(); ++i)
    if (i != fila && p.Nombre(i) == etiqueta)
      return Aviso("Ya existe una cámara con el número " + etiqueta, "Ya existe la cámara");
  if (Valor(t[3], s) <= 0) return Aviso("Debe especificar un ancho de cámara", "Error de Datos");
  return std::nullopt;
}

NuevaCamara CamaraDesde(const NuevaCamara& antes, const std::array<std::string, 7>& t, Separadores s,
                        bool nueva, bool& cambio) {
  NuevaCamara c = antes;
  cambio = nueva;
  for (int i = 0; i < 7; ++i) {
    const float v = Valor(t[i], s);
    if (Distinto(c.Valores[i], v)) cambio = true;
    c.Valores[i] = v;
  }
  const std::string etiqueta = EtiquetaComoSeLee(t[0]);
  if (etiqueta != c.Etiqueta) {
    c.Etiqueta = etiqueta;
    cambio = true;
  }
  return c;
}

std::unique_ptr<Comando> ComandoCamara(const Proyecto& p, int fila, const NuevaCamara& c) {
  const int cols = p.TablaCamaras.Columnas();
  if (fila < 1 || fila > p.NumCamaras())
    return std::make_unique<InsertarFilas>("Nueva Cámara", TablaEditada::Camaras, p.NumCamaras() + 1,
                                           std::vector<float>(c.Valores, c.Valores + cols),
                                           std::vector<std::string>{c.Etiqueta});
  auto cmd = std::make_unique<CambiarCeldas>("Editar Cámara", TablaEditada::Camaras);
  for (int col = camara::k01Numero; col <= camara::k07QAdicional; ++col)
    if (Distinto(p.TablaCamaras(fila, col), c.Valores[col - 1])) cmd->Poner(p, fila, col, c.Valores[col - 1]);
  if (p.Nombre(fila) != c.Etiqueta) cmd->PonerEtiqueta(p, fila, c.Etiqueta);
  if (cmd->SinEfecto()) return nullptr;
  return cmd;
}

NuevaCamara FilaCamaraDe(const Proyecto& p, int fila) {
  NuevaCamara c;
  std::copy(p.TablaCamaras.Fila(fila), p.TablaCamaras.Fila(fila) + camara::kColumnas, c.Valores);
  c.Etiqueta = p.Nombre(fila);
  return c;
}

// --- Segments ----------------------------------------------------------------------------------

int ColumnasEntradaTramo(Variante v) {
  return v == Variante::Pluvial ? tramo::k13AnchoExcavacion : tramo_sanitario::k16AnchoExcavacion;
}
int ColumnaLongitud(Variante v) {
  return v == Variante::Pluvial ? tramo::k06Longitud : tramo_sanitario::k09Longitud;
}
int ColumnaCotaInicial(Variante v) {
  return v == Variante::Pluvial ? tramo::k09CotaTapaInicial : tramo_sanitario::k12CotaTapaInicial;
}

std::optional<Mensaje> ValidarTramo(const Proyecto& p, int fila, const std::vector<std::string>& t,
                                    Separadores) {
  const int de = BuscarCamara(p, Recortar(t.at(0)));
  const int a = BuscarCamara(p, Recortar(t.at(1)));
  if (de == 0 || a == 0) return Aviso("Debe especificar una cámara existente", "Error de Datos");
  if (de == a)
    return Aviso("Un tramo no puede empezar y terminar en la misma cámara", "Error de Datos");
  for (int k = 1; k <= p.NumTramos(); ++k) {
    if (k == fila) continue;
    const int d2 = static_cast<int>(p.TablaTramos(k, tramo::k01CamaraDe));
    const int a2 = static_cast<int>(p.TablaTramos(k, tramo::k02CamaraA));
    if ((d2 == de && a2 == a) || (d2 == a && a2 == de))
      return Aviso("Ya existe un tramo entre las cámaras " + p.Nombre(de) + " y " + p.Nombre(a),
                   "Error de Datos");
  }
  return std::nullopt;
}

NuevoTramo TramoDesde(const Proyecto& p, const NuevoTramo& antes, const std::vector<std::string>& t,
                      Separadores s, bool nuevo, bool& cambio) {
  NuevoTramo r = antes;
  cambio = nuevo;
  const int n = ColumnasEntradaTramo(p.variante);
  // The chambers as rows: a label's own number is no row.
  const float filas[2] = {static_cast<float>(BuscarCamara(p, Recortar(t.at(0)))),
                          static_cast<float>(BuscarCamara(p, Recortar(t.at(1))))};
  for (int i = 0; i < 2; ++i) {
    if (Distinto(r.Valores[i], filas[i])) cambio = true;
    r.Valores[i] = filas[i];
  }
  const float inicial = Mayusculas(Recortar(t.at(2))) == "N" ? 0.0f : 1.0f;
  if ((r.Valores[2] != 0) != (inicial != 0)) cambio = true;
  r.Valores[2] = inicial;
  for (int i = 3; i < n; ++i) {
    const float v = Valor(t.at(static_cast<std::size_t>(i)), s);
    if (Distinto(r.Valores[i], v)) cambio = true;
    r.Valores[i] = v;
  }
  return r;
}

std::unique_ptr<Comando> ComandoTramo(const Proyecto& p, int fila, const NuevoTramo& t, bool mm) {
  const int n = ColumnasEntradaTramo(p.variante);
  if (fila < 1 || fila > p.NumTramos()) {
    std::vector<float> valores = FilaTramoNuevo(p, mm);
    std::copy(t.Valores, t.Valores + n, valores.begin());
    return std::make_unique<InsertarFilas>("Nuevo Tramo", TablaEditada::Tramos, p.NumTramos() + 1,
                                           std::move(valores));
  }
  auto cmd = std::make_unique<CambiarCeldas>("Editar Tramo", TablaEditada::Tramos);
  for (int col = 1; col <= n; ++col)
    if (Distinto(p.TablaTramos(fila, col), t.Valores[col - 1])) cmd->Poner(p, fila, col, t.Valores[col - 1]);
  if (cmd->SinEfecto()) return nullptr;
  return cmd;
}

NuevoTramo FilaTramoDe(const Proyecto& p, int fila) {
  NuevoTramo t;
  const int n = ColumnasEntradaTramo(p.variante);
  std::copy(p.TablaTramos.Fila(fila), p.TablaTramos.Fila(fila) + n, t.Valores);
  return t;
}

// --- Counts ------------------------------------------------------------------------------------

int CuentaDesde(const std::string& texto) {
  const double v = std::floor(NumeroInicial(texto));
  if (!(v >= 0)) return 0;
  if (v > kMaxFilas) return -1;
  return static_cast<int>(v);
}

int TramosAfectados(const Proyecto& p, int camaras, int tramos) {
  int n = 0;
  for (int k = 1; k <= std::min(tramos, p.NumTramos()); ++k)
    if (static_cast<int>(p.TablaTramos(k, tramo::k01CamaraDe)) > camaras ||
        static_cast<int>(p.TablaTramos(k, tramo::k02CamaraA)) > camaras)
      ++n;
  return n;
}

Mensaje PreguntaDisminuir(bool camaras, int afectados) {
  Mensaje m;
  m.texto = std::string(camaras ? "El Número de cámaras" : "El Número de tramos") +
            " pretende disminuirse\ny puede perder información.\n";
  if (afectados == 1) m.texto += "1 tramo quedará sin una de sus cámaras.\n";
  else if (afectados > 1) m.texto += std::to_string(afectados) + " tramos quedarán sin una de sus cámaras.\n";
  m.texto += "En realidad desea hacerlo?\n";
  m.icono = Icono::Critico;
  m.botones = Botones::SiNo;
  m.porDefecto = Respuesta::No;
  return m;
}

std::unique_ptr<Comando> ComandoNumero(const Proyecto& p, int camaras, int tramos) {
  const int nc = p.NumCamaras(), nt = p.NumTramos();
  if (camaras == nc && tramos == nt) return nullptr;
  auto cmd = std::make_unique<Compuesto>("Número de Elementos");
  if (tramos < nt)
    cmd->Agregar(std::make_unique<EliminarFilas>("Eliminar Tramos", TablaEditada::Tramos, tramos + 1, nt - tramos));
  if (camaras < nc) {
    // Segments that keep a dropped chamber are left with an unset one, which the checks name.
    auto refs = std::make_unique<CambiarCeldas>("Cámaras de los tramos", TablaEditada::Tramos);
    for (int k = 1; k <= std::min(tramos, nt); ++k)
      for (int col : {tramo::k01CamaraDe, tramo::k02CamaraA})
        if (static_cast<int>(p.TablaTramos(k, col)) > camaras) refs->Poner(p, k, col, 0);
    if (refs->Celdas() > 0) cmd->Agregar(std::move(refs));
    cmd->Agregar(std::make_unique<EliminarFilas>("Eliminar Cámaras", TablaEditada::Camaras, camaras + 1,
                                                 nc - camaras));
  } else if (camaras > nc) {
    // One above the highest chamber number, 0 when there is none.
    float siguiente = 0;
    for (int i = 1; i <= nc; ++i)
      if (p.TablaCamaras(i, camara::k01Numero) >= siguiente) siguiente = p.TablaCamaras(i, camara::k01Numero) + 1;
    siguiente = std::floor(siguiente);
    const int cols = p.TablaCamaras.Columnas();
    std::vector<float> valores(static_cast<std::size_t>((camaras - nc) * cols), 0.0f);
    std::vector<std::string> etiquetas;
    for (int i = 0; i < camaras - nc; ++i) {
      float* fila = valores.data() + static_cast<std::size_t>(i * cols);
      fila[camara::k01Numero - 1] = siguiente;
      fila[camara::k03ProfundidadMin - 1] = p.Generales.ProfundidadMinima;
      fila[camara::k04Ancho - 1] = p.Generales.AnchoCamara;
      etiquetas.push_back(TextoRegistro(siguiente));
      siguiente += 1;
    }
    cmd->Agregar(std::make_unique<InsertarFilas>("Agregar Cámaras", TablaEditada::Camaras, nc + 1,
                                                 std::move(valores), std::move(etiquetas)));
  }
  if (tramos > nt) {
    const int cols = p.TablaTramos.Columnas();
    const bool pluvial = p.variante == Variante::Pluvial;
    const int manning = pluvial ? tramo::k08Manning : tramo_sanitario::k11Manning;
    const int ancho = ColumnasEntradaTramo(p.variante);
    std::vector<float> valores(static_cast<std::size_t>((tramos - nt) * cols), 0.0f);
    for (int i = 0; i < tramos - nt; ++i) {
      float* fila = valores.data() + static_cast<std::size_t>(i * cols);
      fila[manning - 1] = p.Generales.NManning;
      fila[ancho - 1] = p.Generales.AnchoCamara;
    }
    cmd->Agregar(std::make_unique<InsertarFilas>("Agregar Tramos", TablaEditada::Tramos, nt + 1, std::move(valores)));
  }
  return cmd;
}

// --- Decimals ----------------------------------------------------------------------------------

std::optional<Mensaje> ValidarDecimales(bool personalizados, const std::string& texto) {
  if (personalizados && NumeroInicial(texto) < 1)
    return Aviso("Debe indicar al menos un (1) decimal", {}, Icono::Informacion);
  return std::nullopt;
}

}  // namespace cauzal
