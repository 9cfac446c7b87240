#include "ui/player_list_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <string_view>

#include "ui/collated_text_order.h"
#include "ui/platform.h"
#include "ui/player_editor_dialog.h"
#include "ui/player_list_names.h"
#include "ui/player_tree_item.h"
#include "ui/text_codec.h"
#include "ui/undo_keys.h"
#include "ui/widget_helpers.h"

namespace ovalbook {

using namespace player_list_names;

namespace {

bool isPlayerNode(const PlayerTreeNode& node) {
  return !node.key.empty() && node.key[0] == 'P';
}

// What the tree's items are made of, as stored: the tree is rebuilt only when this changes, so
// ticking a box or selecting a node leaves the items (and the scroll position) alone. Each part
// goes with its length, so no name can run into the next; nothing is decoded to compare.
void addPart(std::string_view part, std::string& shape) {
  shape += std::to_string(part.size());
  shape += ':';
  shape += part;
}

void addShape(const std::vector<PlayerTreeNode>& nodes, int depth, std::string& shape) {
  for (const PlayerTreeNode& node : nodes) {
    shape += std::to_string(depth);
    addPart(node.key, shape);
    addPart(node.text, shape);
    if (node.alike) addPart(node.detail, shape);
    shape += '\n';
    addShape(node.children, depth + 1, shape);
  }
}

// Items are made whole, box state included, before they join the tree: an item that is not in
// a tree yet signals nothing, so a list of thousands fills in one step.
QTreeWidgetItem* makeItem(const PlayerTreeNode& node, TextEncoding encoding,
                          std::unordered_map<std::string, QTreeWidgetItem*>& items) {
  auto* item = new PlayerTreeItem(node, encoding);
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Only players have an active state to show.
  if (isPlayerNode(node)) {
    flags |= Qt::ItemIsUserCheckable;
    item->setCheckState(0, node.ticked ? Qt::Checked : Qt::Unchecked);
  }
  item->setFlags(flags);
  items.emplace(node.key, item);
  QList<QTreeWidgetItem*> children;
  children.reserve(static_cast<qsizetype>(node.children.size()));
  for (const PlayerTreeNode& child : node.children)
    children.append(makeItem(child, encoding, items));
  item->addChildren(children);
  return item;
}

std::string keyOf(const QTreeWidgetItem* item) {
  return item ? static_cast<const PlayerTreeItem*>(item)->key() : std::string();
}

}  // namespace

PlayerListDialog::PlayerListDialog(const WindowContext& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      list_(context.db, context.editing, windowTextOrder(context.db.header.textEncoding())) {
  setObjectName(kPlayerList);
  setWindowTitle(decodeText(PlayerList::kCaption, encoding()));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint);
  setModal(true);
  setSizeGripEnabled(true);

  filter_ = new QLineEdit;
  filter_->setObjectName(kFilter);
  filter_->setPlaceholderText(tr("Filter: part of a name, a club or a date of birth"));
  filter_->setClearButtonEnabled(true);

  tree_ = new QTreeWidget;
  tree_->setObjectName(kPlayers);
  tree_->setColumnCount(2);
  tree_->setUniformRowHeights(true);
  tree_->header()->hide();
  // The name takes the room; what tells alike names apart follows it at the right.
  tree_->header()->setStretchLastSection(false);
  tree_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  tree_->header()->setSectionResizeMode(1, QHeaderView::Fixed);
  const int detailWidth =
      tree_->fontMetrics().horizontalAdvance(QStringLiteral("Harbour City, 00/00/0000"));
  tree_->header()->resizeSection(1, detailWidth);
  tree_->setSortingEnabled(false);
  tree_->setMinimumSize(tree_->fontMetrics().horizontalAdvance(QString(34, 'n')) + detailWidth,
                        tree_->fontMetrics().lineSpacing() * 22);
  tree_->installEventFilter(this);
  auto* note = new QLabel(decodeText(PlayerList::kActiveLabel, encoding()));
  note->setObjectName(kCount);

  auto* editButton = pushButton(kEdit, tr("Edit"));
  auto* deleteButton = pushButton(kDelete, tr("Delete"));
  auto* newButton = pushButton(kNew, tr("NEW"));
  auto* closeButton = pushButton(kClose, tr("Close"));
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(editButton);
  buttons->addWidget(deleteButton);
  buttons->addWidget(newButton);
  buttons->addStretch();
  buttons->addWidget(closeButton);

  auto* treeColumn = new QVBoxLayout;
  treeColumn->addWidget(filter_);
  treeColumn->addWidget(tree_, 1);
  treeColumn->addWidget(note);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(treeColumn, 1);
  layout->addLayout(buttons);

  setTabOrder(filter_, tree_);
  setTabOrder(tree_, editButton);
  setTabOrder(editButton, deleteButton);
  setTabOrder(deleteButton, newButton);
  setTabOrder(newButton, closeButton);

  // The list follows what is selected, not the node that merely has the focus frame.
  connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] {
    QList<QTreeWidgetItem*> chosen = tree_->selectedItems();
    list_.select(chosen.isEmpty() ? std::string() : keyOf(chosen.front()));
  });
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    list_.select(keyOf(item));
    edit();
  });
  connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
    if (column != 0 || !(item->flags() & Qt::ItemIsUserCheckable)) return;
    const Result<void> ticked = list_.tick(keyOf(item), item->checkState(0) == Qt::Checked);
    refreshFromModel();
    if (!ticked) context_.platform.showMessage(ticked.failure());
  });
  connect(tree_, &QTreeWidget::itemExpanded, this,
          [this](QTreeWidgetItem* item) { list_.setExpanded(keyOf(item), true); });
  connect(tree_, &QTreeWidget::itemCollapsed, this,
          [this](QTreeWidgetItem* item) { list_.setExpanded(keyOf(item), false); });
  connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
    list_.setFilter(encodeText(text, encoding()));
    refreshFromModel();
  });
  // Enter in the filter goes on to the players it left.
  connect(filter_, &QLineEdit::returnPressed, tree_, [this] { tree_->setFocus(); });
  connect(editButton, &QPushButton::clicked, this, &PlayerListDialog::edit);
  connect(deleteButton, &QPushButton::clicked, this, &PlayerListDialog::deletePlayer_);
  connect(newButton, &QPushButton::clicked, this, &PlayerListDialog::newPlayer);
  connect(closeButton, &QPushButton::clicked, this, &PlayerListDialog::close_);
  // The main window's Edit menu cannot be reached past this modal window: its keys work here.
  new UndoKeys(this, context_.db, context_.platform, [this](const QString&) {
    list_.reload();
    refreshFromModel();
  });

  refreshFromModel();
  tree_->setFocus();
}

void PlayerListDialog::rebuildTree(const std::vector<PlayerTreeNode>& nodes) {
  items_.clear();
  tree_->clear();
  QList<QTreeWidgetItem*> top;
  top.reserve(static_cast<qsizetype>(nodes.size()));
  for (const PlayerTreeNode& node : nodes) top.append(makeItem(node, encoding(), items_));
  tree_->addTopLevelItems(top);
}

QTreeWidgetItem* PlayerListDialog::itemFor(const std::string& key) const {
  const auto found = items_.find(key);
  return found == items_.end() ? nullptr : found->second;
}

void PlayerListDialog::refreshFromModel() {
  QSignalBlocker blocker(tree_);
  const std::vector<PlayerTreeNode> shown = list_.shownNodes();
  std::string shape;
  addShape(shown, 0, shape);
  if (shape != shownShape_) {
    rebuildTree(shown);
    shownShape_ = shape;
  }
  auto apply = [this](const PlayerTreeNode& node, auto& self) -> void {
    QTreeWidgetItem* item = itemFor(node.key);
    if (!item) return;
    // Only what changed is set: every change to an item repaints and signals. A player has a
    // box and no branch; asking a tree item whether it is open looks it up in the view, which
    // for tens of thousands of players would cost more than building them.
    if (isPlayerNode(node)) {
      const Qt::CheckState state = node.ticked ? Qt::Checked : Qt::Unchecked;
      if (item->checkState(0) != state) item->setCheckState(0, state);
    } else if (item->isExpanded() != node.expanded) {
      item->setExpanded(node.expanded);
    }
    for (const PlayerTreeNode& child : node.children) self(child, self);
  };
  for (const PlayerTreeNode& node : shown) apply(node, apply);

  QTreeWidgetItem* selected = itemFor(list_.selectedKey());
  tree_->setCurrentItem(selected);
  if (selected)
    tree_->scrollToItem(selected);
  else
    tree_->clearSelection();
}

bool PlayerListDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tree_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete) {
      deletePlayer_();
      return true;
    }
    // Enter edits the selected player, as a double click does.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      edit();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void PlayerListDialog::runPlayerEditor() {
  PlayerEditorDialog editor(context_, this);
  editor.exec();
  // list_ must hear how the editor ended before its nodes and selected key are read. The search
  // goes through nodes() and not shownNodes(), so the club is unfolded even if the filter leaves
  // it out.
  list_.playerEditorClosed(editor.saved());
  // A player saved under a folded club is shown where he now is.
  for (const PlayerTreeNode& club : list_.nodes())
    for (const PlayerTreeNode& player : club.children)
      if (player.key == list_.selectedKey()) list_.setExpanded(club.key, true);
  refreshFromModel();
}

// A step may carry a message, a request for the editor, both or neither. The message comes first,
// and the tree is refreshed either way, since runPlayerEditor ends with a refresh of its own.
void PlayerListDialog::edit() {
  PlayerListStep step = list_.edit();
  if (step.message) context_.platform.showMessage(*step.message);
  if (step.showPlayerEditor)
    runPlayerEditor();
  else
    refreshFromModel();
}

void PlayerListDialog::newPlayer() {
  list_.newPlayer();
  runPlayerEditor();
}

void PlayerListDialog::deletePlayer_() {
  std::optional<Message> question = list_.pressDelete();
  Answer answer = question ? context_.platform.showMessage(*question) : Answer::Cancel;
  const Result<PlayerDeleteOutcome> deleted = list_.confirmDelete(answer);
  refreshFromModel();
  if (!deleted)
    context_.platform.showMessage(deleted.failure());
  else if (deleted->notice)
    context_.platform.showMessage(*deleted->notice);
}

// The dialog ends when list_ says it is no longer open, not when close() succeeds; while list_
// stays open, so does the window.
void PlayerListDialog::close_() {
  if (Result<void> closed = list_.close(); !closed) context_.platform.showMessage(closed.failure());
  if (!list_.isOpen()) accept();
}

void PlayerListDialog::reject() {
  // QDialog::reject is not called, since it would hide the window even while list_ is still open.
  close_();
}

}  // namespace ovalbook
