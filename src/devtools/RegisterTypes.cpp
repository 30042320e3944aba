#include "devtools/RegisterTypes.h"

#include "devtools/remote/RemoteFileController.h"
#include "devtools/ui/DiffRecord.h"
#include "devtools/ui/LogUIRebuild.h"
#include "engine/object/ClassBuilder.h"

void brask::devtools::RegisterTypes() {
    using namespace BraskClient;
    engine::Register<DiffRecord, LogUIRebuild, RemoteFile::RemoteFileController>();
}
