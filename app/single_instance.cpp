/*
 * Lets a later start of the program pass its request to the copy already running, over a local
 * socket. The later copy calls handOverToRunningCopy(), which sends one line and waits for the
 * reply. The running copy calls listen(), after which answer() reads a line from each connection,
 * replies and emits the matching signal.
 */
#include "app/single_instance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace ovalbook {

namespace {
// One line each way. A path travels as base64 of its UTF-8, so that no byte of a file name
// can end the line early.
const QByteArray kRequest = "raise\n";
const QByteArray kOpenRequest = "open ";
const QByteArray kReply = "ok\n";

// The path "/a" becomes "open L2E=" and a newline.
QByteArray requestFor(const QString& databasePath) {
  if (databasePath.isEmpty()) return kRequest;
  return kOpenRequest + databasePath.toUtf8().toBase64() + '\n';
}
}  // namespace

SingleInstance::SingleInstance(const QString& serverName, QObject* parent)
    : QObject(parent), name_(serverName) {}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
}

QString SingleInstance::serverNameFor(const QString& workingFolder) {
  // Made absolute first, so that a relative and an absolute spelling of one folder give the same
  // name. The hash keeps the name short and free of slashes.
  QByteArray folder = QDir(workingFolder).absolutePath().toUtf8();
  QByteArray hash = QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(16);
  return QStringLiteral("ovalbook-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

bool SingleInstance::handOverToRunningCopy(int waitMilliseconds,
                                           const QString& databasePath) const {
  QElapsedTimer clock;
  clock.start();
  // Tries at least once, even with a wait of 0. The clock is read only between tries, so the last
  // one may run past the limit.
  do {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (socket.waitForConnected(200)) {
      socket.write(requestFor(databasePath));
      socket.waitForBytesWritten(500);
      // A copy that is busy in a modal dialog still answers: the socket is served by its
      // event loop, which every dialog keeps running.
      while (socket.bytesAvailable() < kReply.size() && socket.waitForReadyRead(1000)) {
      }
      return true;
    }
    QThread::msleep(50);
  } while (clock.elapsed() < waitMilliseconds);
  return false;
}

bool SingleInstance::listen() {
  server_ = new QLocalServer(this);
  // Must be set before listen(), which creates the socket with these access rights.
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(name_);
  if (!server_->listen(name_)) return false;
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::answer);
  return true;
}

void SingleInstance::answer() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      // A line may arrive in pieces; an incomplete one stays buffered until the next readyRead.
      if (!socket->canReadLine()) return;
      QByteArray line = socket->readLine();
      if (line == kRequest) {
        socket->write(kReply);
        // Sent before the signal, whose slots may run for long while the later copy waits.
        socket->flush();
        Q_EMIT activationRequested();
      } else if (line.startsWith(kOpenRequest) && line.endsWith('\n')) {
        QByteArray encoded = line.mid(kOpenRequest.size()).chopped(1);
        auto decoded =
            QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
        // A path that does not decode, or decodes to nothing, gets neither a reply nor a signal.
        if (!decoded || decoded.decoded.isEmpty()) return;
        socket->write(kReply);
        socket->flush();
        Q_EMIT openRequested(QString::fromUtf8(decoded.decoded));
      }
    });
  }
}

}  // namespace ovalbook
