#include "ui/player_list_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "store/formatting.h"
#include "ui/platform.h"
#include "ui/player_editor_dialog.h"
#include "ui/text_codec.h"

namespace ovalbook {

namespace {

constexpr int kKeyRole = Qt::UserRole;

QPushButton* commandButton(const char* name, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

bool isPlayerNode(const PlayerTreeNode& node) {
  return !node.key.empty() && node.key[0] == 'P';
}

// A name field's trailing blanks are not shown: they would only push the text into an ellipsis.
QString shownText(const PlayerTreeNode& node) {
  return decodeText(trimRight(node.text));
}

// What the tree's items are made of; the tree is rebuilt only when this changes, so ticking a
// box or selecting a node leaves the items (and the scroll position) alone.
void addShape(const std::vector<PlayerTreeNode>& nodes, int depth, QStringList& shape) {
  for (const PlayerTreeNode& node : nodes) {
    shape.append(QString::number(depth) + QString::fromStdString(node.key) + '\t' +
                 shownText(node));
    addShape(node.children, depth + 1, shape);
  }
}

QTreeWidgetItem* makeItem(const PlayerTreeNode& node) {
  auto* item = new QTreeWidgetItem(QStringList{shownText(node)});
  item->setData(0, kKeyRole, QString::fromStdString(node.key));
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Only players have an active state to show.
  if (isPlayerNode(node)) flags |= Qt::ItemIsUserCheckable;
  item->setFlags(flags);
  for (const PlayerTreeNode& child : node.children) item->addChild(makeItem(child));
  return item;
}

std::string keyOf(const QTreeWidgetItem* item) {
  return item ? item->data(0, kKeyRole).toString().toStdString() : std::string();
}

}  // namespace

PlayerListDialog::PlayerListDialog(const WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context), list_(context.db, context.editing) {
  setObjectName("frmPlayerList");
  setWindowTitle(decodeText(PlayerList::kCaption));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setModal(true);

  tree_ = new QTreeWidget;
  tree_->setObjectName("TreeView1");
  tree_->setColumnCount(1);
  tree_->header()->hide();
  tree_->setSortingEnabled(false);
  tree_->setMinimumSize(tree_->fontMetrics().horizontalAdvance(QString(34, 'n')),
                        tree_->fontMetrics().lineSpacing() * 22);
  tree_->installEventFilter(this);
  auto* note = new QLabel(decodeText(PlayerList::kActiveLabel));
  note->setObjectName("Label1");

  auto* editButton = commandButton("Command2", tr("Edit"));
  auto* deleteButton = commandButton("Command3", tr("Delete"));
  auto* newButton = commandButton("Command4", tr("NEW"));
  auto* closeButton = commandButton("Command1", tr("Close"));
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(editButton);
  buttons->addWidget(deleteButton);
  buttons->addWidget(newButton);
  buttons->addStretch();
  buttons->addWidget(closeButton);

  auto* treeColumn = new QVBoxLayout;
  treeColumn->addWidget(tree_);
  treeColumn->addWidget(note);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(treeColumn);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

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
    std::optional<Message> failure = list_.tick(keyOf(item), item->checkState(0) == Qt::Checked);
    refreshFromModel();
    if (failure) context_.platform.showMessage(*failure);
  });
  connect(tree_, &QTreeWidget::itemExpanded, this,
          [this](QTreeWidgetItem* item) { list_.setExpanded(keyOf(item), true); });
  connect(tree_, &QTreeWidget::itemCollapsed, this,
          [this](QTreeWidgetItem* item) { list_.setExpanded(keyOf(item), false); });
  connect(editButton, &QPushButton::clicked, this, &PlayerListDialog::edit);
  connect(deleteButton, &QPushButton::clicked, this, &PlayerListDialog::deletePlayer_);
  connect(newButton, &QPushButton::clicked, this, &PlayerListDialog::newPlayer);
  connect(closeButton, &QPushButton::clicked, this, &PlayerListDialog::close_);

  refreshFromModel();
  tree_->setFocus();
}

void PlayerListDialog::rebuildTree() {
  tree_->clear();
  for (const PlayerTreeNode& node : list_.nodes()) tree_->addTopLevelItem(makeItem(node));
}

QTreeWidgetItem* PlayerListDialog::itemFor(const QString& key) const {
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* top = tree_->topLevelItem(i);
    if (top->data(0, kKeyRole).toString() == key) return top;
    for (int j = 0; j < top->childCount(); ++j)
      if (top->child(j)->data(0, kKeyRole).toString() == key) return top->child(j);
  }
  return nullptr;
}

void PlayerListDialog::refreshFromModel() {
  QSignalBlocker blocker(tree_);
  QStringList shape;
  addShape(list_.nodes(), 0, shape);
  if (shape != shownShape_) {
    rebuildTree();
    shownShape_ = shape;
  }
  auto apply = [this](const PlayerTreeNode& node, auto& self) -> void {
    QTreeWidgetItem* item = itemFor(QString::fromStdString(node.key));
    if (!item) return;
    if (isPlayerNode(node)) item->setCheckState(0, node.ticked ? Qt::Checked : Qt::Unchecked);
    item->setExpanded(node.expanded);
    for (const PlayerTreeNode& child : node.children) self(child, self);
  };
  for (const PlayerTreeNode& node : list_.nodes()) apply(node, apply);

  QTreeWidgetItem* selected = itemFor(QString::fromStdString(list_.selectedKey()));
  tree_->setCurrentItem(selected);
  if (selected)
    tree_->scrollToItem(selected);
  else
    tree_->clearSelection();
}

bool PlayerListDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tree_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    deletePlayer_();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void PlayerListDialog::runPlayerEditor() {
  PlayerEditorDialog editor(context_, this);
  editor.exec();
  list_.playerEditorClosed(editor.saved());
  // A player saved under a folded club is shown where he now is.
  for (const PlayerTreeNode& club : list_.nodes())
    for (const PlayerTreeNode& player : club.children)
      if (player.key == list_.selectedKey()) list_.setExpanded(club.key, true);
  refreshFromModel();
}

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
  Answer answer = question ? context_.platform.showMessage(*question) : Answer::No;
  std::optional<Message> failure = list_.confirmDelete(answer);
  refreshFromModel();
  if (failure) context_.platform.showMessage(*failure);
}

void PlayerListDialog::close_() {
  if (std::optional<Message> failure = list_.close()) context_.platform.showMessage(*failure);
  if (!list_.isOpen()) accept();
}

void PlayerListDialog::reject() {
  close_();
}

}  // namespace ovalbook
