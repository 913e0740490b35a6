// The table editors of the project data: "Datos de las Cámaras", "Datos de los Tramos" and
// "Diámetros Internos de Tubería", one window class for the three (the layout and the cell
// rules come from edit/tabla_editor.h).
//
// The grid is a QTableView over the project (ModeloTabla). An edit box (CeldaRejilla) stands
// over the current cell: in cell mode (light yellow, the text selected) typing replaces the
// cell and the arrows move; F2 or Insert gives the text mode, where the arrows move the caret.
// Every key goes through the key filter of the column. Leaving a cell commits its text as an
// undoable command; every other change (fill, paste, rows, sort, revert) is a command too, run
// through the project's Historial, so Ctrl+Z / Ctrl+Y take any of them back.
//
// Keys of spreadsheets and keys of the editors: in cell mode Ctrl+C copies the selected block
// and Ctrl+V pastes a block at the current cell; in text mode both work on the text of the
// cell. The diameter editor's own Ctrl+V (paste a column) is the block paste of a one-column
// block, which gives the same result.
#pragma once

#include <QDialog>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>

#include "edit/historial.h"
#include "edit/tabla_editor.h"
#include "editors/celda_rejilla.h"
#include "model/sesion.h"
#include "widgets/documento.h"

class QAction;
class QMenu;

namespace cauzal::gui {

class InteraccionQt;
class ModeloTabla;
class BotonImagen;
class EditorTabla;

// The grid: asks the window before a click moves the current cell.
class RejillaEditor : public QTableView {
  Q_OBJECT

 public:
  explicit RejillaEditor(EditorTabla& editor, QWidget* padre);
  // The edit box now open, if any.
  CeldaRejilla* Celda() const;
  void CerrarCelda();
  void AbrirCelda();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void currentChanged(const QModelIndex& actual, const QModelIndex& anterior) override;

 private:
  EditorTabla& editor_;
};

class EditorTabla : public QDialog, public EditorCelda {
  Q_OBJECT

 public:
  // `primeraFila`: the editor's first visible row, kept by the caller between openings. The
  // grid shows the document's table and refreshes from its notices, whoever made the change.
  EditorTabla(TipoEditor tipo, Documento& documento, InteraccionQt& ui, int& primeraFila,
              QWidget* padre = nullptr);
  ~EditorTabla() override;

  const DisenoEditor& Diseno() const { return diseno_; }
  RejillaEditor* Rejilla() const { return rejilla_; }
  // Current data row and editor column (1-based).
  int Fila() const;
  int Columna() const;
  // Moves the current cell (and the edit box) there, showing it.
  void IrA(int fila, int columna);
  // Commits the edit box: false when its text was refused (the box keeps it).
  bool ConfirmarCelda();
  // The edit box of a cell, its keys and its key filter (the column's mask).
  CeldaRejilla* CrearCelda(const QModelIndex& i, QWidget* padre) override;
  bool Tecla(QKeyEvent* e, bool modoTexto) override;
  std::optional<QChar> Filtrar(const CeldaRejilla& celda, QChar tecla) const override;

  // The commands, as the keys and buttons run them.
  void Grabar();
  void Buscar(bool repetir);
  void BuscarElemento(bool repetir);
  void Llenar();
  void Factor();
  void Ordenar();
  void InsertarFila();
  void EliminarFila();
  void CortarTramo();
  void PegarTramo();
  void Copiar();
  void PegarBloque(bool columna);
  void RevertirCambios();
  // "Imprimir" (Ctrl+P): the print dialog over the whole table and the grid's selection.
  void Imprimir();
  void DiametrosDefecto();
  void Deshacer();
  void Rehacer();
  void ElegirDiametro();

  // The reference window of Ctrl+Tab; tests replace it (returns the chosen value).
  std::function<std::optional<QString>()> elegirDiametro;
  // Text pasted by Ctrl+V and Ctrl+Alt+V; the clipboard unless a test sets it.
  std::function<QString()> leerPortapapeles;
  std::function<void(const QString&)> escribirPortapapeles;

 protected:
  void closeEvent(QCloseEvent* e) override;
  // The small file that keeps this editor's size and place ("tormen-editor-tramos.conf");
  // empty without a config folder.
  QString ArchivoGeometria() const;
  void reject() override;

 private:
  friend class RejillaEditor;
  void CrearBanda();
  void CrearMenu();
  void AjustarVentana();
  // After a change of the rows: the current cell where it was (within the table), its box open.
  void VolverACelda();
  void Ejecutar(Confirmacion c);
  void Ejecutar(std::unique_ptr<Comando> c);
  void Avisar(const Mensaje& m);
  void ActualizarMenu();
  // The column a move lands on: the segments' cover levels are skipped.
  int Saltar(int columna, int paso) const;
  std::optional<std::string> Pedir(const std::string& pregunta, const std::string& titulo,
                                   const std::string& propuesto);
  Separadores Seps() const { return seps_; }

  TipoEditor tipo_;
  Documento& doc_;
  Sesion& sesion_;
  InteraccionQt& ui_;
  Historial& historial_;
  int& primeraFila_;
  DisenoEditor diseno_;
  Separadores seps_;
  ModeloTabla* modelo_ = nullptr;
  RejillaEditor* rejilla_ = nullptr;
  QWidget* banda_ = nullptr;
  std::vector<BotonImagen*> botones_;
  QAction* deshacer_ = nullptr;
  QAction* rehacer_ = nullptr;
  CopiaReversion copia_;
  std::optional<std::vector<float>> cortado_;  // the cut segment
  std::string ultimoTexto_, ultimoElemento_;
  bool cerrando_ = false;
};

}  // namespace cauzal::gui
