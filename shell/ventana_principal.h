// Main window of both programs (Pluvial in tormen, Sanitario in cloacal): the menus, the
// row of command buttons, the keys, the caption and status text, the calculation
// commands and the close question, around the plan's drawing area.
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QPrinter>
#include <vector>

#include "edit/historial.h"
#include "edit/tabla_editor.h"
#include "engine/linea_piezometrica.h"
#include "engine/tabla_texto.h"
#include "model/comandos_archivo.h"
#include "model/sesion.h"
#include "plan/imprimir_plano.h"
#include "shell/pistas.h"
#include "shell/resultados.h"
#include "widgets/documento.h"

class QAction;
class QLabel;
class QMenu;

namespace cauzal::gui {

class InteraccionQt;
class AreaPlano;
class BotonImagen;
class Acerca;

class VentanaPrincipal : public QMainWindow {
  Q_OBJECT

 public:
  // The window of the open project of `documento`; it refreshes from the document's notices.
  VentanaPrincipal(Documento& documento, InteraccionQt& ui, QWidget* padre = nullptr);

  // Caption "Cauzal [Pluvial] - " + title, and the status text.
  void Actualizar();
  // The status text: file, unsaved mark, run mode, zoom, plan extents and cursor.
  QString TextoEstado() const;
  // Menus by the row counts of the tables: "Tabla de Cámaras" with chambers, "Tabla de
  // Tramos" with segments, "Opciones", "Resultados" and "Diametros" with both.
  void HabilitarMenus();
  // After a project was opened: the five menus enabled whatever the counts.
  void HabilitarMenusProyecto(bool habilitar);
  // Check marks from the settings and the project's options.
  void MarcarMenus();
  void ConstruirRecientes();

  // The splash to close at the first activation, shown at `momento` (ms of a clock).
  void FijarPresentacion(Acerca* presentacion, QElapsedTimer reloj);
  void FijarPistas(std::vector<Pista> pistas) { pistas_ = std::move(pistas); }

  int Herramienta() const { return herramienta_; }
  void ElegirHerramienta(int herramienta);  // 1 chambers, 2 segments, 3 delete, 4 zoom
  QWidget* Panel() const { return panel_; }
  const std::vector<BotonImagen*>& Botones() const { return botones_; }
  QPrinter& Impresora() { return impresora_; }
  Resultados* VentanaResultados() const { return resultados_; }
  // The edit history of the open project: every window changes the project through it.
  Historial& Historia() { return historial_; }
  // "Tabla de Cámaras", "Tabla de Tramos", "Diametros": the editor, modal.
  void AbrirEditor(TipoEditor tipo);
  // The results window over `tabla`, modal; it is deleted, with its table, when closed.
  void AbrirResultados(std::unique_ptr<FuenteTabla> tabla);

 public slots:
  void NuevoProyectoMenu();
  // "&Datos Generales..." and "&Número de Tramos/Cámaras...": the dialogs, modal.
  void GeneralesMenu();
  void NumeroMenu();
  void AbrirProyectoMenu();
  void AbrirReciente(const QString& ruta);
  // A recent-project entry chosen: opens it, or, when its file is gone, says so and takes
  // it out of the list.
  void ElegirReciente(const QString& ruta);
  void GrabarProyectoMenu();
  void GrabarComoMenu();
  void ElegirModoMenu(int modo);
  void ElegirMetodoMenu(int metodo);
  void RecalcularMenu();
  // "Tabla de Cálculo" (3), "Cantidades de Obra" (4), "Tabla de Resultados" (5).
  void TablaMenu(int tipo);
  // "Línea Piezométrica": the design as "Tabla de Resultados" runs it, then the grade line
  // check of the designed network with HEC-22 losses, a free outfall and 0.30 m of freeboard.
  void LineaPiezometricaMenu();
  void MarcarSenalados(const LineaPiezometrica& linea);
  void CalculoAutomatico();
  void Ayuda(int contexto);
  void AcercaDe();
  void MostrarPistas();
  // The tips at start-up, once nothing else asks for the user: no dialog, menu or message
  // box open (the summary of a project opened at start, say) for a moment.
  void MostrarPistasCuandoLibre();

 protected:
  void closeEvent(QCloseEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;
  void changeEvent(QEvent* evento) override;

 private:
  QAction* Accion(QMenu* menu, const char* nombre, const QString& texto,
                  const QKeySequence& tecla = {});
  // A check-mark item; a menu of the bar (no `padre`) or a submenu, its menu action named
  // `nombre` + "Menu".
  QAction* Marca(QMenu* menu, const char* nombre, const QString& texto,
                 const QKeySequence& tecla = {});
  QMenu* NuevoMenu(QMenu* padre, const char* nombre, const QString& texto);
  // The menus (shell/menus_principal.cpp): the bar in its order, each menu by its function,
  // then the plan's context menu and Ctrl+F10.
  void CrearMenus();
  void CrearMenuArchivo();
  void CrearMenuConfiguracion(QMenu* archivo);  // "&Configuración", inside "&Archivo"
  void CrearMenuEdicion();
  void CrearMenuOpciones();
  void CrearMenuResultados();
  void CrearMenuHerramientas();
  void CrearMenuVer();
  void CrearMenuAyuda();
  void CrearMenuEmergente();
  void CrearPanel();
  // Runs a command of the calculation with the menus and buttons held still.
  template <class F>
  void Calculando(F&& orden);
  void PrimeraActivacion();
  void RedibujarPlano();
  // What a change of the document shows here: the plan, the menus by the row counts and the
  // project's options, the undo and redo texts, the caption and status.
  void Refrescar(unsigned cambios);
  // "Grabar Proyecto" ("Grabar Proyecto Como" with `como`); the document learns of a save.
  Resultado Grabar(bool como);
  AreaPlano* Plano() const { return plano_; }
  void ConectarPlano();
  void DimensionesPlanoMenu();
  void AjustarPlanoMenu();
  void ExportarSwmmMenu();
  void ImportarSwmmMenu();
  // The exchange with GIS, CAD and LandXML (shell/menus_sig.cpp).
  void ExportarSigMenu();
  void ImportarSigMenu();
  void ExportarLandXmlMenu();
  void ImportarLandXmlMenu();
  void SistemaCoordenadasMenu();
  void ImportadoComoNuevo(bool completado);
  void GrabarPreferencias();
  // The status bar's note of a file just written: where it went, with links to open it
  // and its folder.
  void MostrarArchivoEscrito(const std::string& ruta);
  // The file that keeps the window's size and place, in the user's config folder.
  QString ArchivoGeometria() const;
  void EliminarElegido();
  // The plan's editing commands (shell/menus_plano.cpp): the context menu, "&Red Básica
  // Automática...", "&Renumeración Automática...", "&Ajuste de Coordenadas..." and "&Radio de
  // Cámaras".
  void ConectarMenusPlano();
  void ConectarHerramientas(AreaPlano* plano);
  void RedAutoMenu();
  void RenumeraMenu();
  void PrecisionMenu();
  void RadioCamarasMenu();
  // The profiles and schemes, and the plan's print and copy (shell/menus_perfiles.cpp).
  void ConectarMenusPerfiles();
  // The save question before a command on the whole network.
  void PreguntarGrabar(const char* antesDe);

  Documento& doc_;
  Sesion& sesion_;
  InteraccionQt& ui_;
  QLabel* estado_ = nullptr;
  QLabel* archivoEscrito_ = nullptr;  // the last file exported or printed to, with a link
  QLabel* senalados_ = nullptr;  // how many segments the grade line check marks on the plan
  QWidget* panel_ = nullptr;
  QLabel* lblDiametros_ = nullptr;
  AreaPlano* plano_ = nullptr;
  QMenu* archivo_ = nullptr;
  QAction* salir_ = nullptr;
  std::vector<QAction*> recientes_;  // separator first, then the entries
  std::vector<BotonImagen*> botones_;
  std::string ultimaSecuencia_;  // the last path of "Perfil Longitudinal", proposed again
  MemoriaImpresionPlano impresionPlano_;
  std::vector<Pista> pistas_;
  QPointer<Acerca> presentacion_;
  QElapsedTimer relojPresentacion_;
  QPointer<Resultados> resultados_;
  QPrinter impresora_;
  Historial& historial_;
  int primeraFila_[3] = {1, 1, 1};  // first row shown by each editor, by TipoEditor
  QAction* deshacer_ = nullptr;
  QAction* rehacer_ = nullptr;
  int herramienta_ = 1;
  int toleranciaRenumeracion_ = 0;  // kept for the run of the program
  bool iniciada_ = false;
  int libreDesde_ = 0;  // checks in a row with nothing open, before the tips show
  bool calculando_ = false;
  double factorZoom_ = 1;
  double cursorX_ = 0;
  double cursorY_ = 0;
};

}  // namespace cauzal::gui
