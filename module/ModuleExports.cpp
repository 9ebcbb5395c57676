#include "module/ModuleExports.h"

#include "labels/AberturaConsultaEtiqueta.h"
#include "module/ModuleLifecycle.h"

namespace {

// Runs while the library is being loaded and unloaded, as the original's start-up block did.
struct LibraryStartUp
{
    LibraryStartUp() { ModuleLifecycle::load(); }
    ~LibraryStartUp() { ModuleLifecycle::unload(); }
    LibraryStartUp(const LibraryStartUp &) = delete;
    LibraryStartUp &operator=(const LibraryStartUp &) = delete;
};

const LibraryStartUp startUp;

} // namespace

void DBSync(std::uint32_t, std::uintptr_t databaseHandle, std::uint32_t)
{
    ModuleLifecycle::synchronize(databaseHandle);
}

void Ex_F_ConsultaEtiqueta(std::uint32_t, std::uint8_t modal)
{
    ModuleLifecycle::application();
    AbrirConsultaEtiqueta(modal != 0);
}

void LibExit()
{
    ModuleLifecycle::release();
}
