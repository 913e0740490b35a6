// What the grids of the editors share: the edit box that stands over the current cell, the
// delegate that makes it, the grid's settings and the table font.
//
// The edit box has two modes. In cell mode (light yellow, the text selected) typing replaces
// the cell and the arrows move; F2 or Insert gives the text mode, where the arrows move the
// caret. Every key goes first to the window (`EditorCelda::Tecla`), then every typed
// character through the window's key filter (`EditorCelda::Filtrar`).
#pragma once

#include <QFont>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <optional>

#include "model/sesion.h"

class QKeyEvent;
class QTableView;

namespace cauzal::gui {

class CeldaRejilla;

// The window behind a grid with an edit box.
class EditorCelda {
 public:
  // The edit box of cell `i`, a child of `padre`.
  virtual CeldaRejilla* CrearCelda(const QModelIndex& i, QWidget* padre) = 0;
  // A key of the edit box or the grid: true when it was a command of the editor.
  virtual bool Tecla(QKeyEvent* e, bool modoTexto) = 0;
  // The key filter for a typed character, given the edit box: the character to insert, or
  // nothing when the key is refused (without a sound).
  virtual std::optional<QChar> Filtrar(const CeldaRejilla& celda, QChar tecla) const = 0;

 protected:
  ~EditorCelda() = default;
};

// The keys that work on the text in text mode (copy, paste, cut, select all and, where the
// edit box keeps its own undo, undo and redo) instead of reaching the editor.
bool TeclaDelTexto(const QKeyEvent& k, bool deshacerTexto);

class CeldaRejilla : public QLineEdit {
  Q_OBJECT

 public:
  // `mascara`: the display mask of the cell, which bounds how many characters it takes;
  // `deshacerTexto`: whether Ctrl+Z and Ctrl+Y undo the typing in text mode (else they are
  // the editor's).
  CeldaRejilla(EditorCelda& editor, const QString& mascara, Qt::Alignment alineacion, bool deshacerTexto,
               QWidget* padre);
  bool ModoTexto() const { return modoTexto_; }
  void FijarModoTexto(bool texto);

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  EditorCelda& editor_;
  bool deshacerTexto_;
  bool modoTexto_ = false;
};

// The grid's delegate: the edit boxes come from the editor, the editor commits them, and the
// keys reach the edit box untouched.
class DelegadoCelda : public QStyledItemDelegate {
 public:
  DelegadoCelda(EditorCelda& editor, QObject* padre) : QStyledItemDelegate(padre), editor_(editor) {}
  QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem&, const QModelIndex& i) const override;
  void setEditorData(QWidget* w, const QModelIndex& i) const override;
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
  void updateEditorGeometry(QWidget* w, const QStyleOptionViewItem& o, const QModelIndex&) const override;

 protected:
  bool eventFilter(QObject*, QEvent*) override { return false; }

 private:
  EditorCelda& editor_;
};

// The edit box open over the current cell of `rejilla`, if any.
CeldaRejilla* CeldaAbierta(const QTableView& rejilla);

// Drops the typing not yet committed in the open edit box: the box shows the cell's text
// again, in cell mode. True when there was typing to drop (an undo stops there; the next
// one takes back the last change).
bool DescartarTecleado(const QTableView& rejilla);

// Settings of an editor's grid: named "GridTabla", no edit triggers of its own (the editor
// opens the edit box), block selection, Tab to the editor, fixed rows and columns, the
// delegate above.
void PrepararRejilla(QTableView& rejilla, EditorCelda& editor);

// The key filter of `mascara` for `tecla` typed into `celda` at its caret (a selection is
// replaced); `textoCelda`: the text the cell shows.
std::optional<QChar> FiltrarEnCelda(const QLineEdit& celda, QChar tecla, const QString& mascara,
                                    char decimal, const QString& textoCelda = {});

// The font of the tables chosen in the settings (never bold).
QFont FuenteTablas(const Sesion& sesion);

}  // namespace cauzal::gui
