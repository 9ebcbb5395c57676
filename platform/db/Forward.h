#pragma once

// The data-access classes that headers outside the layer point at without using.
namespace korva::db {
class Database;
class DataSource;
class Query;
class QueryTableModel;
} // namespace korva::db
