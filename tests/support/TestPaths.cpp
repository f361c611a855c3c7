/*
 * Each function returns the ZELVIO_PATH_ macro of its path, which must be defined when this source
 * is compiled; the macros of TestPaths.h call these functions, so their values cannot be joined to
 * string literals beside them.
 */
#include "TestPaths.h"

namespace ZelvioTest {

const char* TemplateDatabasePath() { return ZELVIO_PATH_TEMPLATE_DB; }
const char* ArtefactFolder() { return ZELVIO_PATH_ARTEFACTS; }
const char* MaintenanceToolPath() { return ZELVIO_PATH_DBTOOL; }
const char* FixtureQmFolder() { return ZELVIO_PATH_FIXTURE_QM; }
const char* FixturesFolder() { return ZELVIO_PATH_FIXTURES; }
const char* SourceDemoWorldPath() { return ZELVIO_PATH_DEMO_WORLD; }
const char* ModuleChildPath() { return ZELVIO_PATH_MODULE_CHILD; }
const char* ManualPdfPath() { return ZELVIO_PATH_MANUAL_PDF; }
const char* ManualSourcesFolder() { return ZELVIO_PATH_MANUAL_SOURCES; }
const char* ManualToolPath() { return ZELVIO_PATH_MANUAL_TOOL; }
const char* ProgramSourcesFolder() { return ZELVIO_PATH_PROGRAM_SOURCES; }

}  // namespace ZelvioTest
