// "Curva de Lluvias": the rain curve editor of the storm program (form Lluvias), and the
// command "Aplicar Curva de Lluvia" of the main window.
//
// The editor shows the 120 values of its copy of the project's curve in a two-column grid
// (duration, intensity) beside a plot of the curve that follows every change and marks the
// current row. Typing, fill, paste, rows and the formula change the copy, each one step of
// the editor's own undo list (Ctrl+Z, Ctrl+Y); the copy reaches the project as one step of
// the project's history when a curve is started, opened, or the editor closes.
#pragma once

#include <QDialog>
#include <QTableView>
#include <functional>
#include <optional>

#include "edit/curva_editor.h"
#include "edit/historial.h"
#include "editors/celda_rejilla.h"
#include "model/sesion.h"

class QAction;

namespace cauzal::gui {

class InteraccionQt;
class GraficoLluvia;
class ModeloCurva;
class BotonImagen;

class Lluvias : public QDialog, public EditorCelda {
  Q_OBJECT

 public:
  Lluvias(Sesion& sesion, InteraccionQt& ui, Historial& historial, QWidget* padre = nullptr);
  ~Lluvias() override;

  const EdicionCurva& Edicion() const { return edicion_; }
  QTableView* Rejilla() const { return rejilla_; }
  GraficoLluvia* Grafico() const { return grafico_; }
  CeldaRejilla* Celda() const;
  // The curve file (as chosen) and the name the caption shows: the path without extension.
  const std::string& Archivo() const { return archivo_; }
  std::string NombreCurva() const;
  // Current value (1..120).
  int Fila() const;
  void IrA(int fila);
  // Commits the edit box's text into the current value (any text: one that is no number is 0).
  void ConfirmarCelda();
  // The edit box of the intensity cell (right-aligned; every typed key passes the key filter
  // of "###0.0"), and its keys.
  CeldaRejilla* CrearCelda(const QModelIndex& i, QWidget* padre) override;
  bool Tecla(QKeyEvent* e, bool modoTexto) override;
  std::optional<QChar> Filtrar(const CeldaRejilla& celda, QChar tecla) const override;

  // The commands, as the keys and buttons run them.
  void NuevaCurva();
  void AbrirCurva();
  void GrabarCurva();   // asks first
  // Saves the curve (`como`: to a file chosen anew); true when the file was written.
  bool Grabar(bool como = false);
  void GrabarComo();
  void Buscar(bool repetir);
  void Llenar();
  void Imprimir();
  void Pegar();
  void InsertarFila();
  void EliminarFila();
  void Formula();
  void Deshacer();
  void Rehacer();

  // Text pasted by Ctrl+Alt+V; the clipboard unless a test sets it.
  std::function<QString()> leerPortapapeles;
  // The formula asked by "Curva por Fórmula"; the dialog unless a test sets it.
  std::function<std::optional<Curva>(const FormulaIntensidad& propuesta)> pedirFormula;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  void CrearMenu();
  void CrearBanda();
  void Refrescar();
  void ActualizarTitulo();
  bool HayDatos();
  // Puts the editor's values into the project (one step of its history) when they differ.
  void PasarAlProyecto(const std::string& nombre);
  std::optional<std::string> ElegirArchivo(bool grabar);
  bool PreguntarGrabar(const std::string& texto);

  Sesion& sesion_;
  InteraccionQt& ui_;
  Historial& historial_;
  EdicionCurva edicion_;
  std::string archivo_;
  std::string ultimoTexto_;
  FormulaIntensidad formula_;
  ModeloCurva* modelo_ = nullptr;
  QTableView* rejilla_ = nullptr;
  GraficoLluvia* grafico_ = nullptr;
  QWidget* banda_ = nullptr;
  QAction* deshacer_ = nullptr;
  QAction* rehacer_ = nullptr;
  char decimal_ = '.', miles_ = ',';
};

// "Aplicar Curva de Lluvia": the curve file the user chooses into the project's curve, as
// one step of the history. True when the project changed. `ultimoArchivo` is the file
// proposed, and the one chosen afterwards.
bool AplicarCurvaDeLluvia(Sesion& sesion, InteraccionQt& ui, Historial& historial,
                          std::string& ultimoArchivo);

}  // namespace cauzal::gui
