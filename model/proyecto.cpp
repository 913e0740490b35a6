#include "model/proyecto.h"

#include <algorithm>
#include <cmath>

#include "model/interaccion.h"
#include "model/numeros.h"
#include "model/texto.h"

namespace cauzal {

Proyecto::Proyecto(Variante programa)
    : variante(programa),
      TablaTramos(programa == Variante::Pluvial ? tramo::kColumnas : tramo_sanitario::kColumnas) {
  if (programa == Variante::Sanitario) {
    Generales.Subtitulo = "Alcantarillado Sanitario";
    Generales.VelocidadMinima = 0.45f;
    Generales.DiametroMinimo = 8;
    VersionArchivo = kVersionSanitario;
  }
}

void Proyecto::RedimensionarCamaras(int filas) {
  TablaCamaras.Redimensionar(filas);
  NombresCamaras.resize(static_cast<std::size_t>(TablaCamaras.Filas()));
}

void NuevoProyecto(Proyecto& p, const std::vector<float>& comerciales, bool diametrosEnMilimetros) {
  Proyecto nuevo(p.variante);
  nuevo.IgnorarRestricciones = p.IgnorarRestricciones;
  nuevo.DiametrosMinimos = p.DiametrosMinimos;
  nuevo.Verificando = p.Verificando;
  nuevo.ArchivoProyecto = p.ArchivoProyecto;
  const bool sanitario = p.variante == Variante::Sanitario;
  if (diametrosEnMilimetros) nuevo.Generales.DiametroMinimo = sanitario ? 200.0f : 250.0f;
  nuevo.TablaDiametros.Redimensionar(static_cast<int>(comerciales.size()));
  for (int i = 1; i <= nuevo.NumDiametros(); ++i) {
    nuevo.TablaDiametros(i, diametro::k01Nominal) = comerciales[i - 1];
    nuevo.TablaDiametros(i, diametro::k02Interno) = comerciales[i - 1];
  }
  nuevo.RadioCamaras = (nuevo.PlanoXmax - nuevo.PlanoXmin) / 100;
  p = std::move(nuevo);
}

bool HayProyecto(const Proyecto& p) { return p.NumCamaras() > 0 || p.NumTramos() > 0; }

int BuscarCamara(const Proyecto& p, const std::string& etiqueta) {
  for (int i = 1; i <= p.NumCamaras(); ++i)
    if (p.Nombre(i) == etiqueta) return i;
  return 0;
}

std::optional<Mensaje> PreguntaEliminarCamara(const Proyecto& p, int k, Interaccion& ui) {
  std::vector<int> tocados;
  {
    Espera espera(ui);
    for (int t = 1; t <= p.NumTramos(); ++t) {
      if (static_cast<int>(p.TablaTramos(t, tramo::k01CamaraDe)) == k ||
          static_cast<int>(p.TablaTramos(t, tramo::k02CamaraA)) == k)
        tocados.push_back(t);
    }
  }
  if (tocados.empty()) return std::nullopt;
  auto etiquetaDe = [&](float fila) {
    int f = static_cast<int>(fila);
    return f >= 1 && f <= p.NumCamaras() ? p.Nombre(f) : std::string();
  };
  const std::string& etiqueta = p.Nombre(k);
  std::string lista;
  for (int t : tocados)
    lista += etiquetaDe(p.TablaTramos(t, tramo::k01CamaraDe)) + "-" +
             etiquetaDe(p.TablaTramos(t, tramo::k02CamaraA)) + ", ";
  Mensaje m;
  m.titulo = "Eliminar Cámara";
  m.icono = Icono::Critico;
  m.botones = Botones::SiNo;
  m.porDefecto = Respuesta::No;
  m.texto = "ATENCION: Al eliminar la cámara " + etiqueta + " también se eliminarán " +
            "los tramos " + lista + " porque concurren a dicha cámara." + "\n" + "\n" +
            "En realidad desea eliminar la cámara " + etiqueta + "?";
  return m;
}

std::int32_t NumeroDeEtiqueta(const std::string& etiqueta) {
  double v = NumeroInicial(etiqueta, '.');
  if (!std::isfinite(v) || v < 0) return 0;
  v = std::nearbyint(v);
  return v > 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(v);
}

void RecalcularMaxNumeroCamara(Proyecto& p) {
  std::int32_t maximo = 0;
  for (const auto& e : p.NombresCamaras) maximo = std::max(maximo, NumeroDeEtiqueta(e));
  p.MaxNumeroCamara = maximo;
}

NuevaCamara PropuestaCamara(const Proyecto& p, double x, double y) {
  NuevaCamara c;
  std::int32_t numero = p.MaxNumeroCamara + 1;
  c.Etiqueta = std::to_string(numero);
  c.Valores[camara::k01Numero - 1] = static_cast<float>(numero);
  c.Valores[camara::k03ProfundidadMin - 1] = p.Generales.ProfundidadMinima;
  c.Valores[camara::k04Ancho - 1] = p.Generales.AnchoCamara;
  c.Valores[camara::k05X - 1] = static_cast<float>(std::round(x * 100) / 100);
  c.Valores[camara::k06Y - 1] = static_cast<float>(std::round(y * 100) / 100);
  return c;
}

int AgregarCamara(Proyecto& p, const NuevaCamara& c) {
  int fila = p.NumCamaras() + 1;
  p.RedimensionarCamaras(fila);
  std::copy(std::begin(c.Valores), std::end(c.Valores), p.TablaCamaras.Fila(fila));
  p.Nombre(fila) = c.Etiqueta;
  p.MaxNumeroCamara = std::max(p.MaxNumeroCamara, NumeroDeEtiqueta(c.Etiqueta));
  p.ElementoElegido = fila;
  p.ProyectoModificado = true;
  return fila;
}

NuevoTramo PropuestaTramo(const Proyecto& p, int de, int a) {
  NuevoTramo t;
  t.Valores[tramo::k01CamaraDe - 1] = static_cast<float>(de);
  t.Valores[tramo::k02CamaraA - 1] = static_cast<float>(a);
  if (p.variante == Variante::Sanitario) {
    t.Valores[tramo_sanitario::k05Densidad - 1] = p.Generales.DensidadPoblacion;
    t.Valores[tramo_sanitario::k11Manning - 1] = p.Generales.NManning;
  } else {
    t.Valores[tramo::k08Manning - 1] = p.Generales.NManning;
  }
  return t;
}

int AgregarTramo(Proyecto& p, const NuevoTramo& t) {
  int fila = p.NumTramos() + 1;
  p.TablaTramos.Redimensionar(fila);
  // Only the input columns: the calculated ones of a new row stay zero.
  const int entrada = p.variante == Variante::Sanitario ? tramo_sanitario::kEntrada
                                                        : tramo::k13AnchoExcavacion;
  std::copy(t.Valores, t.Valores + entrada, p.TablaTramos.Fila(fila));
  p.ElementoElegido = fila;
  p.ProyectoModificado = true;
  return fila;
}

std::string ErrorEtiquetaCamara(const std::string& etiqueta) {
  if (etiqueta.find(',') != std::string::npos)
    return "El número de cámara no puede contener comas: " + etiqueta;
  if (!etiqueta.empty() && etiqueta[0] == '"')
    return "El número de cámara no puede comenzar con comillas: " + etiqueta;
  return {};
}

std::string EtiquetaComoSeLee(std::string_view texto) {
  std::string t(texto);
  for (char& c : t)
    if (c == '\r' || c == '\n') c = ' ';
  return Recortar(t);
}

}  // namespace cauzal
