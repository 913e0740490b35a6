#include "plan/area_plano.h"

#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/archivos.h"
#include "plan/franjas_plano.h"
#include "plan/lienzo_qt.h"

namespace cauzal::gui {

namespace {

// FNV-1a over everything the cached picture depends on, taken eight bytes at a time: the
// tables of a large network are megabytes, and the signature is taken at every redraw.
class Huella {
 public:
  void Bytes(const void* datos, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(datos);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      std::uint64_t palabra;
      std::memcpy(&palabra, b + i, 8);
      valor_ ^= palabra;
      valor_ *= 1099511628211ull;
    }
    for (; i < n; ++i) {
      valor_ ^= b[i];
      valor_ *= 1099511628211ull;
    }
  }
  template <class T>
  void Valor(const T& v) {
    Bytes(&v, sizeof v);
  }
  void Texto(const std::string& s) {
    Valor(s.size());
    Bytes(s.data(), s.size());
  }
  void Tabla(const cauzal::Tabla& t) {
    Valor(t.Filas());
    if (t.Filas() > 0)
      Bytes(t.Fila(1), sizeof(float) * static_cast<std::size_t>(t.Filas()) * t.Columnas());
  }
  std::uint64_t Resultado() const { return valor_; }

 private:
  std::uint64_t valor_ = 14695981039346656037ull;
};

// Texts grow with the zoom up to 64 pixels high: larger ones are no longer drawn from the
// glyph cache but outlined one by one, which makes a close view of a large network crawl.
constexpr int kPixelesFuenteMaximo = 64;

// How long the size must rest before a resized plan is drawn anew (ms): a window edge
// dragged sends sizes about every 16 ms.
constexpr int kReposoTamanoMs = 20;

}  // namespace

AreaPlano::AreaPlano(Sesion& sesion, QWidget* padre) : QWidget(padre), sesion_(sesion) {
  setObjectName("picPlano");
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(50, 50);
  reposoTamano_.setSingleShot(true);
  reposoTamano_.setInterval(kReposoTamanoMs);
  connect(&reposoTamano_, &QTimer::timeout, this, &AreaPlano::DibujarEnSegundoPlano);
}

OpcionesDibujo AreaPlano::Opciones() const {
  const Configuracion& c = sesion_.config;
  OpcionesDibujo o = OpcionesDePantalla(sesion_.proyecto, c.VerCamaras, c.VerNumCamaras,
                                        c.VerNumTramos, c.VerDyS, c.VerCotas,
                                        sesion_.DiametrosEnMilimetros, sesion_.SeparadorDecimal);
  AplicarTemaColor(c.TemaColor, o.colores);
  o.marcados = marcados_;
  return o;
}

void AreaPlano::MarcarTramos(std::vector<char> marcados) {
  if (marcados == marcados_) return;
  marcados_ = std::move(marcados);
  DibujarPlano();
}

QFont AreaPlano::FuentePlano() const {
  QFont f(QString::fromStdString(sesion_.config.NombreFuentePlano));
  const int puntos = vista_.TamanoFuente(sesion_.config.TamanoFuentePlano);
  if (puntos * logicalDpiY() / 72.0 > kPixelesFuenteMaximo) f.setPixelSize(kPixelesFuenteMaximo);
  else f.setPointSize(puntos);
  return f;
}

Punto AreaPlano::PuntoPlano(QPointF pixel) const {
  Punto p = vista_.Escala().APlano({pixel.x(), pixel.y()});
  const Configuracion& c = sesion_.config;
  if (c.AjustarEnCuadricula != 0) {
    if (c.AjusteX > 0) p.x = AjustarACuadricula(p.x, c.AjusteX);
    if (c.AjusteY > 0) p.y = AjustarACuadricula(p.y, c.AjusteY);
  }
  return p;
}

bool AreaPlano::ExtentesCambiados() const {
  const Proyecto& p = sesion_.proyecto;
  return extentes_[0] != p.PlanoXmin || extentes_[1] != p.PlanoXmax ||
         extentes_[2] != p.PlanoYmin || extentes_[3] != p.PlanoYmax;
}

void AreaPlano::DimensionarPlano() {
  const Proyecto& p = sesion_.proyecto;
  // A zoom window of other extents means nothing on these.
  if (ExtentesCambiados() && vista_.ZoomActivo()) vista_.Zoom100(p);
  extentes_[0] = p.PlanoXmin;
  extentes_[1] = p.PlanoXmax;
  extentes_[2] = p.PlanoYmin;
  extentes_[3] = p.PlanoYmax;
  vista_.Dimensionar(sesion_.proyecto, width(), height());
  cacheValida_ = false;
  estirar_ = false;
  update();
  emit EstadoCambiado();
}

void AreaPlano::NuevoPlano() {
  contorno_.reset();
  inicioArrastre_.reset();
  vista_.Zoom100(sesion_.proyecto);
  DimensionarPlano();
}

bool AreaPlano::AplicarZoom(Punto esquina1, Punto esquina2) {
  vista_.Dimensionar(sesion_.proyecto, width(), height());
  if (!vista_.AplicarZoom(sesion_.proyecto, esquina1, esquina2)) return false;
  cacheValida_ = false;
  estirar_ = false;
  update();
  emit EstadoCambiado();
  return true;
}

void AreaPlano::ZoomAlrededor(QPointF fijo, double factor) {
  const Proyecto& p = sesion_.proyecto;
  const double anchoPlano = p.PlanoXmax - p.PlanoXmin, altoPlano = p.PlanoYmax - p.PlanoYmin;
  if (anchoPlano <= 0 || altoPlano <= 0 || width() <= 0 || height() <= 0) return;
  // Closer than this the texts and circles would be thousands of pixels wide.
  constexpr double kZoomMaximo = 1000;
  double nuevo = std::min(vista_.FactorZoom() * factor, kZoomMaximo);
  if (nuevo <= 1.0001) {
    if (vista_.ZoomActivo()) Zoom100();
    return;
  }
  contorno_.reset();
  const Punto bajoPuntero = vista_.Escala().APlano({fijo.x(), fijo.y()});
  // The zoomed view fills the widget with k pixels per plan unit and shows at least a
  // window of the plan's proportions; place that window so the point keeps its pixel.
  const double w = anchoPlano / nuevo, h = altoPlano / nuevo;
  const double k = std::min(width() / w, height() / h);
  const double centroX = bajoPuntero.x - fijo.x() / k + width() / (2 * k);
  const double centroY = bajoPuntero.y + fijo.y() / k - height() / (2 * k);
  AplicarZoom({centroX - w / 2, centroY - h / 2}, {centroX + w / 2, centroY + h / 2});
}

void AreaPlano::wheelEvent(QWheelEvent* evento) {
  const double pasos = evento->angleDelta().y() / 120.0;  // one notch of a wheel is 120
  if (pasos == 0) return QWidget::wheelEvent(evento);
  ZoomAlrededor(evento->position(), std::pow(1.25, pasos));
  cursor_ = PuntoPlano(evento->position());
  emit EstadoCambiado();
  evento->accept();
}

void AreaPlano::Zoom100() {
  contorno_.reset();
  inicioArrastre_.reset();
  vista_.Zoom100(sesion_.proyecto);
  DimensionarPlano();
}

void AreaPlano::DibujarPlano() {
  if (Firma() != firmaCache_) {
    cacheValida_ = false;
    estirar_ = false;
  }
  update();
}

void AreaPlano::Escape() {
  if (herramientas_.Escape()) Aplicar(Efecto::Capa);
  bool habia = contorno_.has_value();
  contorno_.reset();
  if (vista_.ZoomActivo()) Zoom100();
  else if (habia) update();
}

void AreaPlano::FijarHerramienta(int herramienta) {
  herramienta_ = herramienta;
  herramientas_.FijarHerramienta(herramienta);
  contorno_.reset();
  inicioArrastre_.reset();
  unsetCursor();
  update();
}

std::uint64_t AreaPlano::Firma() const {
  const Proyecto& p = sesion_.proyecto;
  const Configuracion& c = sesion_.config;
  Huella h;
  h.Valor(width());
  h.Valor(height());
  h.Valor(devicePixelRatioF());
  const Transformacion& t = vista_.Escala();
  for (double v : {t.izquierda, t.arriba, t.ancho, t.alto, t.area.x, t.area.y, t.area.ancho, t.area.alto})
    h.Valor(v);
  h.Tabla(p.TablaCamaras);
  h.Tabla(p.TablaTramos);
  for (const std::string& n : p.NombresCamaras) h.Texto(n);
  h.Valor(p.RadioCamaras);
  h.Valor(p.VerFondo);
  h.Texto(p.ArchivoFondo);
  h.Texto(p.ArchivoProyecto);
  for (float v : {p.Generales.FondoXi, p.Generales.FondoYi, p.Generales.FondoXf, p.Generales.FondoYf})
    h.Valor(v);
  for (int v : {c.VerCamaras, c.VerNumCamaras, c.VerNumTramos, c.VerDyS, c.VerCotas, c.TemaColor,
                c.TamanoFuentePlano})
    h.Valor(v);
  h.Texto(c.NombreFuentePlano);
  h.Valor(sesion_.DiametrosEnMilimetros);
  h.Valor(sesion_.SeparadorDecimal);
  for (std::size_t i = 0; i < marcados_.size(); ++i)
    if (marcados_[i]) h.Valor(static_cast<int>(i));
  return h.Resultado() ^ static_cast<std::uint64_t>(sesion_.variante == Variante::Sanitario);
}

PedidoPlano AreaPlano::Pedido() {
  const Proyecto& p = sesion_.proyecto;
  PedidoPlano pedido;
  pedido.proyecto = &p;
  pedido.tamano = size();
  pedido.escalaPixeles = devicePixelRatioF();
  pedido.puntosPorPulgada = logicalDpiY();
  pedido.ventana = palette().color(QPalette::Window);
  if (!vista_.ZoomActivo()) {
    const RectanguloPx s = vista_.Sombra();
    pedido.sombra = QRectF(s.x, s.y, s.ancho, s.alto);
  }
  const RectanguloPx& area = vista_.Area();
  pedido.area = QRectF(area.x, area.y, area.ancho, area.alto);
  pedido.escala = vista_.Escala();
  pedido.opciones = Opciones();
  pedido.fuente = FuentePlano();
  if (!glifos_ || glifos_->Origen() != pedido.fuente) {
    const QImage muestra = ImagenPantalla(QSize(1, 1), pedido.puntosPorPulgada);
    glifos_ = TablaGlifos::Crear(pedido.fuente, &muestra);
  }
  pedido.glifos = glifos_;
  pedido.franjas = FranjasPara(p.NumTramos());
  if (const std::string ruta = RutaImagenFondo(p); !ruta.empty()) {
    const QString qruta = QString::fromStdString(ruta);
    if (qruta != rutaFondo_) {
      rutaFondo_ = qruta;
      imagenFondo_ = ExisteArchivo(ruta) ? QImage(qruta) : QImage();
    }
    pedido.imagenFondo = imagenFondo_;
    pedido.destinoFondo = DestinoImagenFondo(p, pedido.escala);
  }
  return pedido;
}

void AreaPlano::Adoptar(const QImage& imagen, std::uint64_t firma) {
  cache_ = QPixmap::fromImage(imagen);
  ++vecesDibujada_;
  firmaCache_ = firma;
  cacheValida_ = true;
  areaCache_ = QRectF(vista_.Area().x, vista_.Area().y, vista_.Area().ancho, vista_.Area().alto);
  if (!vista_.ZoomActivo()) {
    cacheEntero_ = cache_;
    firmaEntero_ = firma;
  }
}

void AreaPlano::Renderizar() {
  const std::uint64_t firma = Firma();
  if (!vista_.ZoomActivo() && firma == firmaEntero_ && !cacheEntero_.isNull()) {
    cache_ = cacheEntero_;
    areaCache_ = QRectF(vista_.Area().x, vista_.Area().y, vista_.Area().ancho, vista_.Area().alto);
    firmaCache_ = firma;
    cacheValida_ = true;
    return;
  }
  // A full drawing of a large network takes a moment.
  const bool grande = sesion_.proyecto.NumTramos() > 2000;
  if (grande) QApplication::setOverrideCursor(Qt::WaitCursor);
  Adoptar(PintarPlano(Pedido()), firma);
  if (grande) QApplication::restoreOverrideCursor();
}

void AreaPlano::DibujarEnSegundoPlano() {
  if (!estirar_ || cacheValida_) return;
  if (hilo_.joinable()) {  // one drawing at a time
    otraVez_ = true;
    return;
  }
  PedidoPlano pedido = Pedido();
  // The window goes on while the picture is drawn: the drawing reads a copy of the project.
  pedido.copia = std::make_shared<const Proyecto>(sesion_.proyecto);
  pedido.proyecto = pedido.copia.get();
  const std::uint64_t firma = Firma();
  glifosEnCurso_ = pedido.glifos;
  hilo_ = std::thread([this, pedido = std::move(pedido), firma] {
    QImage imagen = PintarPlano(pedido);
    QMetaObject::invokeMethod(this, [this, imagen, firma] { Recibir(imagen, firma); }, Qt::QueuedConnection);
  });
}

void AreaPlano::Recibir(const QImage& imagen, std::uint64_t firma) {
  if (hilo_.joinable()) hilo_.join();
  glifosEnCurso_.reset();
  if (estirar_ && !cacheValida_) {
    if (firma == Firma()) {
      Adoptar(imagen, firma);
      estirar_ = false;
      update();
    } else if (!otraVez_ && !reposoTamano_.isActive()) {
      // Something the picture shows changed since it was asked for, and no other drawing
      // is coming: the next paint draws it at once rather than stretch the old one on.
      estirar_ = false;
      update();
    }
  }
  if (otraVez_) {
    otraVez_ = false;
    DibujarEnSegundoPlano();
  }
}

AreaPlano::~AreaPlano() {
  if (hilo_.joinable()) hilo_.join();
}

QImage AreaPlano::Imagen() {
  if (!cacheValida_) Renderizar();
  const RectanguloPx& a = vista_.Area();
  const qreal escalaPx = cache_.devicePixelRatio();
  return cache_.copy(QRectF(a.x * escalaPx, a.y * escalaPx, a.ancho * escalaPx, a.alto * escalaPx).toRect())
      .toImage();
}

void AreaPlano::paintEvent(QPaintEvent*) {
  // Extents changed by any command (opening, importing, a dialog) are laid out before drawing.
  if (vista_.Area().ancho <= 0 || ExtentesCambiados()) DimensionarPlano();
  // While the size is still changing the last picture stands in, stretched to the new
  // layout (the plan keeps its proportions, so nothing is distorted but the texts' size).
  const bool estirada = !cacheValida_ && estirar_ && !cache_.isNull() && !inicioArrastre_;
  if (!cacheValida_ && !estirada) Renderizar();
  QPainter pintor(this);
  const Transformacion& escala = vista_.Escala();
  const RectanguloPx& area = vista_.Area();
  const QRectF areaQt(area.x, area.y, area.ancho, area.alto);
  const OpcionesDibujo o = Opciones();

  if (inicioArrastre_) {
    // The drag shows live by moving the picture; the network is drawn again on release.
    Transformacion t = vista_.DesplazamientoPropuesto(sesion_.proyecto, *inicioArrastre_, arrastreActual_);
    QPointF corrimiento((escala.izquierda - t.izquierda) * escala.PixelesPorUnidadX(),
                        (escala.arriba - t.arriba) * escala.PixelesPorUnidadY());
    pintor.fillRect(rect(), ColorQt(o.colores.fondo));
    pintor.drawPixmap(corrimiento, cache_);
    return;
  }
  if (estirada) {
    const qreal escalaPx = cache_.devicePixelRatio();
    pintor.fillRect(rect(), palette().color(QPalette::Window));
    pintor.drawPixmap(areaQt, cache_,
                      QRectF(areaCache_.topLeft() * escalaPx, areaCache_.size() * escalaPx));
  } else {
    pintor.drawPixmap(0, 0, cache_);
  }
  pintor.setClipRect(areaQt);
  pintor.setFont(FuentePlano());
  pintor.setRenderHint(QPainter::Antialiasing, true);
  LienzoQt lienzo(pintor, escala);
  lienzo.FijarRecorte(areaQt);
  // Highlighted labels are laid out as the picture's, from the glyphs' advances without
  // kerning, so that they cover their copy in the picture exactly.
  if (glifos_ && glifos_->Origen() == pintor.font()) lienzo.UsarGlifos(glifos_);

  // The tools' overlay: selection, ghosts of a drag, rubber band and cross-hair.
  DibujarSuperposicion(lienzo, sesion_.proyecto, herramientas_.Capa(), o, escala.Visible());

  if (contorno_ && herramienta_ == 4) {
    lienzo.Punteado(true);
    lienzo.ColorLinea(o.colores.marca);
    Punto a = *contorno_, b = cursor_;
    lienzo.Linea(a, {b.x, a.y});
    lienzo.Linea({b.x, a.y}, b);
    lienzo.Linea(b, {a.x, b.y});
    lienzo.Linea({a.x, b.y}, a);
  }
}

void AreaPlano::resizeEvent(QResizeEvent*) {
  DimensionarPlano();
  // Dragging a window's edge sends many sizes in a row: the network is drawn anew once the
  // size has rested, and meanwhile the last picture stands in. A zoomed view fills the
  // area, whose proportions change with the window's: it is drawn at once.
  if (!cache_.isNull() && isVisible() && !vista_.ZoomActivo()) {
    estirar_ = true;
    reposoTamano_.start();
  }
}

QCursor AreaPlano::CursorMano() const {
  QString ruta = QString::fromStdString(sesion_.carpetas.programa + "manito.ico");
  QPixmap mano(ruta);
  return mano.isNull() ? QCursor(Qt::ClosedHandCursor) : QCursor(mano);
}

namespace {

std::optional<BotonRaton> Boton(Qt::MouseButton b) {
  if (b == Qt::LeftButton) return BotonRaton::Izquierdo;
  if (b == Qt::RightButton) return BotonRaton::Derecho;
  return std::nullopt;
}

}  // namespace

void AreaPlano::Aplicar(Efecto efecto) {
  if (herramienta_ != 4) {
    if (herramientas_.PunteroActual() == Puntero::Cruz) setCursor(Qt::CrossCursor);
    else unsetCursor();
  }
  // A change of the network is a step of the history, whose notice redraws the window; the
  // picture is started here already so the tool's own feedback shows it at once.
  if (efecto == Efecto::Red) DibujarPlano();
  if (efecto != Efecto::Ninguno) update();
}

void AreaPlano::Propiedades() { Aplicar(herramientas_.Propiedades()); }

void AreaPlano::EliminarElegido() { Aplicar(herramientas_.EliminarElegido()); }

void AreaPlano::mouseDoubleClickEvent(QMouseEvent* evento) {
  cursor_ = PuntoPlano(evento->position());
  if (herramienta_ == 4 || evento->button() != Qt::LeftButton)
    return QWidget::mouseDoubleClickEvent(evento);
  trasDobleClic_ = true;
  Aplicar(herramientas_.DobleClic());
}

void AreaPlano::mousePressEvent(QMouseEvent* evento) {
  Punto p = PuntoPlano(evento->position());
  cursor_ = p;
  trasDobleClic_ = false;
  if (herramienta_ != 4) {
    auto boton = Boton(evento->button());
    if (!boton) return;
    // The platform's drag distance, in plan units at this zoom.
    const double unidad = std::fabs(vista_.Escala().PixelesPorUnidadX());
    herramientas_.FijarDistanciaArrastre(unidad > 0 ? QApplication::startDragDistance() / unidad : 0);
    Aplicar(herramientas_.Presionar(p, *boton));
    return;
  }
  if (herramienta_ == 4 && evento->button() == Qt::LeftButton && vista_.ZoomActivo() && !contorno_) {
    inicioArrastre_ = p;
    arrastreActual_ = p;
    setCursor(CursorMano());
  }
  QWidget::mousePressEvent(evento);
}

void AreaPlano::mouseMoveEvent(QMouseEvent* evento) {
  cursor_ = PuntoPlano(evento->position());
  if (inicioArrastre_) arrastreActual_ = cursor_;
  emit EstadoCambiado();
  if (herramienta_ != 4) Aplicar(herramientas_.Mover(cursor_));
  else update();
}

void AreaPlano::mouseReleaseEvent(QMouseEvent* evento) {
  Punto p = PuntoPlano(evento->position());
  cursor_ = p;
  if (herramienta_ != 4) {
    auto boton = Boton(evento->button());
    if (!boton) return;
    Efecto e = herramientas_.Soltar(p, *boton);
    Aplicar(e);
    // The click follows the release, except the release that ends a double click.
    if (!trasDobleClic_) Aplicar(herramientas_.Clic());
    trasDobleClic_ = false;
    emit EstadoCambiado();
    return;
  }
  if (evento->button() == Qt::LeftButton) {
    if (inicioArrastre_) {
      vista_.Desplazar(sesion_.proyecto, *inicioArrastre_, p);
      inicioArrastre_.reset();
      unsetCursor();
      cacheValida_ = false;
      estirar_ = false;
    } else if (!contorno_) {
      if (!vista_.ZoomActivo()) contorno_ = p;
    } else {
      Punto primera = *contorno_;
      contorno_.reset();
      AplicarZoom(primera, p);  // a window without width or height changes nothing
    }
  } else if (evento->button() == Qt::RightButton) {
    if (contorno_) contorno_.reset();
    else if (vista_.ZoomActivo()) Zoom100();
  }
  update();
  emit EstadoCambiado();
}

}  // namespace cauzal::gui
