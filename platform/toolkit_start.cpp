#include "toolkit_start.h"

#include <QCoreApplication>
#include <cstdlib>
#include <unistd.h>

namespace quorvane {

void PrepareToolkitStart() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
}

}  // namespace quorvane
