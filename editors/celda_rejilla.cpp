#include "editors/celda_rejilla.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <algorithm>

#include "edit/filtro_tecla.h"

namespace cauzal::gui {

namespace {

std::u32string U32(const QString& s) {
  std::u32string r;
  for (char32_t c : s.toUcs4()) r += c;
  return r;
}

}  // namespace

bool TeclaDelTexto(const QKeyEvent& k, bool deshacerTexto) {
  if (k.matches(QKeySequence::Copy) || k.matches(QKeySequence::Paste) || k.matches(QKeySequence::Cut) ||
      k.matches(QKeySequence::SelectAll))
    return true;
  return deshacerTexto && (k.matches(QKeySequence::Undo) || k.matches(QKeySequence::Redo));
}

// --- CeldaRejilla --------------------------------------------------------------------------

CeldaRejilla::CeldaRejilla(EditorCelda& editor, const QString& mascara, Qt::Alignment alineacion,
                           bool deshacerTexto, QWidget* padre)
    : QLineEdit(padre), editor_(editor), deshacerTexto_(deshacerTexto) {
  setObjectName("TxtCelda");
  setFrame(false);
  const int largo = LargoMaximo(U32(mascara));
  setMaxLength(largo > 0 ? largo : 32767);
  setAlignment(alineacion);
  FijarModoTexto(false);
}

void CeldaRejilla::FijarModoTexto(bool texto) {
  modoTexto_ = texto;
  QPalette paleta = palette();
  // Cell mode: light yellow, as the 16-colour palette's colour 14.
  paleta.setColor(QPalette::Base, texto ? parentWidget()->palette().color(QPalette::Base)
                                        : QColor(255, 255, 128));
  setPalette(paleta);
  if (!texto) selectAll();
  else deselect();
}

bool CeldaRejilla::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(e);
    // In text mode the usual text keys work on the text; every other key comes here first.
    if (modoTexto_ && TeclaDelTexto(*k, deshacerTexto_)) return QLineEdit::event(e);
    e->accept();
    return true;
  }
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      keyPressEvent(k);
      return true;
    }
  }
  return QLineEdit::event(e);
}

void CeldaRejilla::keyPressEvent(QKeyEvent* e) {
  if (editor_.Tecla(e, modoTexto_)) return;
  const QString texto = e->text();
  const bool control = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (!control && !texto.isEmpty() && texto[0].isPrint()) {
    for (QChar c : texto) {
      std::optional<QChar> r = editor_.Filtrar(*this, c);
      if (r) insert(QString(*r));
    }
    return;
  }
  QLineEdit::keyPressEvent(e);
}

// --- DelegadoCelda -------------------------------------------------------------------------

QWidget* DelegadoCelda::createEditor(QWidget* padre, const QStyleOptionViewItem&, const QModelIndex& i) const {
  return editor_.CrearCelda(i, padre);
}

void DelegadoCelda::setEditorData(QWidget* w, const QModelIndex& i) const {
  auto* c = static_cast<CeldaRejilla*>(w);
  c->setText(i.data(Qt::DisplayRole).toString());
  if (!c->ModoTexto()) c->selectAll();
}

void DelegadoCelda::updateEditorGeometry(QWidget* w, const QStyleOptionViewItem& o, const QModelIndex&) const {
  w->setGeometry(o.rect);
}

// --- Helpers -------------------------------------------------------------------------------

CeldaRejilla* CeldaAbierta(const QTableView& rejilla) {
  return qobject_cast<CeldaRejilla*>(rejilla.indexWidget(rejilla.currentIndex()));
}

bool DescartarTecleado(const QTableView& rejilla) {
  CeldaRejilla* c = CeldaAbierta(rejilla);
  if (!c) return false;
  const QString mostrado = rejilla.currentIndex().data().toString();
  if (c->text() == mostrado) return false;
  c->setText(mostrado);
  c->FijarModoTexto(false);
  return true;
}

void PrepararRejilla(QTableView& rejilla, EditorCelda& editor) {
  rejilla.setObjectName("GridTabla");
  rejilla.setEditTriggers(QAbstractItemView::NoEditTriggers);
  rejilla.setSelectionMode(QAbstractItemView::ExtendedSelection);
  rejilla.setTabKeyNavigation(false);
  rejilla.setItemDelegate(new DelegadoCelda(editor, &rejilla));
  rejilla.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  rejilla.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  rejilla.horizontalHeader()->setSectionsClickable(false);
  rejilla.setWordWrap(false);
}

std::optional<QChar> FiltrarEnCelda(const QLineEdit& celda, QChar tecla, const QString& mascara,
                                    char decimal, const QString& textoCelda) {
  QString texto = celda.text();
  int cursor = celda.cursorPosition();
  if (celda.hasSelectedText()) {
    cursor = celda.selectionStart();
    texto.remove(cursor, celda.selectedText().size());
  }
  auto r = FiltrarTecla(U32(texto), cursor, tecla.unicode(), U32(mascara), static_cast<unsigned char>(decimal),
                        U32(textoCelda));
  if (!r) return std::nullopt;
  return QChar(static_cast<char16_t>(*r));
}

QFont FuenteTablas(const Sesion& sesion) {
  QFont fuente(QString::fromStdString(sesion.config.NombreFuenteTablas));
  fuente.setPointSize(std::max(1, sesion.config.TamanoFuenteTablas));
  fuente.setBold(false);
  return fuente;
}

}  // namespace cauzal::gui
