// The program driver as a Qt input plugin: Qt loads the plugins named in
// QT_QPA_GENERIC_PLUGINS from the plugin folders as the application starts, so a test that
// starts the real program with QT_PLUGIN_PATH and QT_QPA_GENERIC_PLUGINS=ovalbookdriver can use
// it as a person would, while the program itself carries nothing for tests.

#include <QGenericPlugin>

#include "tests/gui/driver/program_driver.h"

namespace ovalbook::testing {

class ProgramDriverPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "program_driver.json")

 public:
  QObject* create(const QString& key, const QString&) override {
    if (key.compare(QLatin1String("ovalbookdriver"), Qt::CaseInsensitive) != 0) return nullptr;
    return new ProgramDriver;
  }
};

}  // namespace ovalbook::testing

#include "program_driver_plugin.moc"
