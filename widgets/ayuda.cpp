#include "widgets/ayuda.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "model/interaccion.h"

namespace cauzal::gui {

QString PaginaDeContexto(int contexto) {
  switch (contexto) {
    case 1: return "menu_edicion.html#datos";
    case 2: return "menu_edicion.html#propiedades";
    case 5: return "tablas.html";
    case 6: return "referencias.html";
    case 7: return "menu_herramientas.html#red";
    case 10: return "curvas_lluvia.html";
    case 15: return "resultados.html";
    case 17: return "configuracion.html#colores";
    case 21: return "configuracion.html#ajuste";
    case 27: return "teclado.html";
    case 30: return "menu_edicion.html#plano";
    case 31: return "menu_ayuda.html#pistas";
    case 32: return "menu_ayuda.html#acerca";
    default: return "indice.html";
  }
}

Ayuda::Ayuda(const QString& carpetaAyuda, QWidget* padre)
    : QWidget(padre, Qt::Window), carpeta_(carpetaAyuda) {
  setObjectName("Ayuda");
  setWindowTitle("Ayuda de Cauzal");
  navegador_ = new QTextBrowser(this);
  navegador_->setObjectName("navegador");
  navegador_->setSearchPaths({carpeta_});
  navegador_->setOpenExternalLinks(true);
  auto* barra = new QToolBar(this);
  barra->addAction("&Contenido", this, [this] { Mostrar(0); });
  QAction* atras = barra->addAction("A&trás", navegador_, &QTextBrowser::backward);
  QAction* adelante = barra->addAction("A&delante", navegador_, &QTextBrowser::forward);
  atras->setShortcut(QKeySequence::Back);
  adelante->setShortcut(QKeySequence::Forward);
  atras->setEnabled(false);
  adelante->setEnabled(false);
  // Esc closes the guide, as it closes the program's other small windows.
  auto* cerrar = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(cerrar, &QShortcut::activated, this, &QWidget::close);
  connect(navegador_, &QTextBrowser::backwardAvailable, atras, &QAction::setEnabled);
  connect(navegador_, &QTextBrowser::forwardAvailable, adelante, &QAction::setEnabled);
  connect(navegador_, &QTextBrowser::sourceChanged, this, [this] {
    QString titulo = navegador_->documentTitle();
    setWindowTitle(titulo.isEmpty() ? "Ayuda de Cauzal" : "Ayuda de Cauzal - " + titulo);
  });
  auto* capas = new QVBoxLayout(this);
  capas->setContentsMargins(0, 0, 0, 0);
  capas->setSpacing(0);
  capas->addWidget(barra);
  capas->addWidget(navegador_);
  QScreen* pantalla = QGuiApplication::primaryScreen();
  QSize tamano(760, 620);
  if (pantalla) tamano = tamano.boundedTo(pantalla->availableSize() * 0.9);
  resize(tamano);
}

bool Ayuda::Mostrar(int contexto) {
  QString pagina = PaginaDeContexto(contexto);
  QString archivo = pagina.section('#', 0, 0);
  QString ancla = pagina.section('#', 1);
  if (!QFileInfo::exists(QDir(carpeta_).filePath(archivo))) return false;
  QUrl url = QUrl::fromLocalFile(QDir(carpeta_).filePath(archivo));
  if (!ancla.isEmpty()) url.setFragment(ancla);
  navegador_->setSource(url);
  return true;
}

void MostrarAyuda(QWidget* ventana, const std::string& carpetaPrograma, int contexto,
                  Interaccion& ui) {
  QString carpeta = QString::fromStdString(carpetaPrograma) + "ayuda";
  // One help window per program, kept while the program runs.
  static QPointer<Ayuda> ayuda;
  if (!ayuda || ayuda->parentWidget() != ventana->window()) {
    delete ayuda;
    ayuda = new Ayuda(carpeta, ventana->window());
  }
  if (!ayuda->Mostrar(contexto)) {
    Mensaje m;
    m.texto = "No se encontró la ayuda del programa en la carpeta " + carpeta.toStdString();
    m.icono = Icono::Exclamacion;
    ui.Mostrar(m);
    return;
  }
  ayuda->show();
  ayuda->raise();
  ayuda->activateWindow();
}

void AyudaConF1(QWidget* ventana, const std::string& carpetaPrograma, int contexto,
                Interaccion& ui) {
  auto* tecla = new QShortcut(QKeySequence(Qt::Key_F1), ventana);
  QObject::connect(tecla, &QShortcut::activated, ventana, [ventana, carpetaPrograma, contexto, &ui] {
    MostrarAyuda(ventana, carpetaPrograma, contexto, ui);
  });
}

}  // namespace cauzal::gui
