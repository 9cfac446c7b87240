/*
 * Lets the user pick a folder from a list of drives and a tree that shows the path to the current
 * folder and the folders inside it. A SelectDirModel holds the choice; picking a drive or
 * activating a folder changes the model, and refreshFromModel then rebuilds the widgets from it. A
 * caller uses run first and folder afterwards, because folder depends on how the dialog was
 * closed.
 */
#include "ui/select_dir_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/platform.h"

namespace ovalbook {

namespace {

// Lists the mount points to offer as drives, sorted and without repeats: "/" and "/media/disk" are
// kept, "/boot" and "/proc" are not. The result has at least one entry, "/" if nothing else
// qualifies.
std::vector<std::string> mountedDrives() {
  std::vector<std::string> drives;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady()) continue;
    QString root = volume.rootPath();
    // Only the file systems a person keeps files on, not the system's own.
    if (root != "/" && !root.startsWith("/home") && !root.startsWith("/media") &&
        !root.startsWith("/mnt") && !root.startsWith("/run/media"))
      continue;
    std::string name = QFile::encodeName(root).toStdString();
    // Several volumes can be mounted at one path, which would otherwise be listed more than once.
    if (std::find(drives.begin(), drives.end(), name) == drives.end()) drives.push_back(name);
  }
  if (drives.empty()) drives.push_back("/");
  std::sort(drives.begin(), drives.end());
  return drives;
}

// Paths go to the model in the file system's encoding; shownName is the way back for display.
std::string fileName(const QString& s) {
  return QFile::encodeName(s).toStdString();
}
QString shownName(const std::string& s) {
  return QFile::decodeName(s.c_str());
}

}  // namespace

SelectDirDialog::SelectDirDialog(const QString& folderText, Platform& platform, QWidget* parent)
    : QDialog(parent),
      model_(mountedDrives(), fileName(folderText), fileName(QDir::currentPath())),
      platform_(platform) {
  setObjectName("frmSelectDir");
  setWindowTitle(tr("Select Destination Directory"));
  if (parent) setWindowIcon(parent->window()->windowIcon());
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  drives_ = new QComboBox;
  drives_->setObjectName("Drive1");
  // Added in the model's order, so the index the combo box reports can go straight to chooseDrive.
  for (const std::string& d : model_.drives()) drives_->addItem(shownName(d));
  folders_ = new QTreeWidget;
  folders_->setObjectName("Dir1");
  folders_->setHeaderHidden(true);
  folders_->setRootIsDecorated(false);
  folders_->setIndentation(14);
  path_ = new QLabel;
  path_->setObjectName("lblPath");
  path_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName("cmdOK");
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
  cancel->setObjectName("cmdCancel");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(tr("Drive:")));
  layout->addWidget(drives_);
  layout->addWidget(new QLabel(tr("Folders (double-click to open):")));
  layout->addWidget(folders_, 1);
  layout->addWidget(path_);
  layout->addWidget(buttons);
  resize(400, 420);

  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(drives_, &QComboBox::activated, this, [this](int index) {
    // The redraw follows even after a message, so the combo box returns to the drive the model
    // really holds.
    if (auto message = model_.chooseDrive(index)) platform_.showMessage(*message);
    refreshFromModel();
  });
  connect(folders_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    // The path is copied out of the item before the redraw, which deletes every item in the tree;
    // item must not be used after that.
    model_.openFolder(fileName(item->data(0, Qt::UserRole).toString()));
    refreshFromModel();
  });
  refreshFromModel();
}

int SelectDirDialog::run() {
  if (model_.openingMessage()) platform_.showMessage(*model_.openingMessage());
  return exec();
}

// Before the dialog has been accepted, result() is not Accepted, and the model is told so.
QString SelectDirDialog::folder() const {
  return shownName(model_.result(result() == QDialog::Accepted));
}

void SelectDirDialog::refreshFromModel() {
  QSignalBlocker block(drives_);
  drives_->setCurrentIndex(model_.driveChoice());
  folders_->clear();
  QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
  QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  QTreeWidgetItem* parent = nullptr;
  QTreeWidgetItem* current = nullptr;
  for (const SelectDirModel::Line& line : model_.lines()) {
    // The lines run from the top folder down to the current one, then list its subfolders. Up to
    // the current folder each item hangs under the one before; later ones all hang under current.
    // For "/", "home", "music" (current), "a", "b", both "a" and "b" become children of "music".
    auto* item = parent && !current ? new QTreeWidgetItem(parent)
                 : current          ? new QTreeWidgetItem(current)
                                    : new QTreeWidgetItem(folders_);
    item->setText(0, shownName(line.name));
    item->setData(0, Qt::UserRole, shownName(line.path));
    // current is set after this line, so the current folder itself still gets the open icon.
    item->setIcon(0, current ? closed : open);
    if (!current) parent = item;
    if (line.current) current = item;
  }
  // New items start collapsed, which would hide all but the top folder.
  folders_->expandAll();
  if (current) folders_->setCurrentItem(current);
  path_->setText(QDir::toNativeSeparators(shownName(model_.folder())));
}

}  // namespace ovalbook
