#include "toolkitnotices.h"

#include <QLatin1String>
#include <QString>
#include <QtGlobal>

namespace app {

namespace {

QtMessageHandler next = nullptr;

// Qt's notices about the runtime directory: unset, not owned by this user,
// wrong permissions, cannot be created.
bool isRuntimeDirectoryNotice(QtMsgType type, const QString& text)
{
    return type == QtWarningMsg && text.startsWith(QLatin1String("QStandardPaths: ")) &&
           (text.contains(QLatin1String("XDG_RUNTIME_DIR")) || text.contains(QLatin1String("runtime directory")));
}

void filter(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!isRuntimeDirectoryNotice(type, text))
        next(type, context, text);
}

} // namespace

void dropRuntimeDirectoryNotices() { next = qInstallMessageHandler(filter); }

} // namespace app
