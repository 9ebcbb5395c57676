#include "hostdb/generator/Fixture.h"

#include "hostdb/generator/DataGenerator.h"

namespace hostdb {

std::unique_ptr<DatabaseWriter> Fixture::createEmpty(const QString &path,
                                                     const Credentials &credentials)
{
    return std::make_unique<DatabaseWriter>(path, credentials);
}

void Fixture::createSmall(const QString &path, const Credentials &credentials)
{
    DataGenerator::create(path, credentials, DataGenerator::Options{});
}

} // namespace hostdb
