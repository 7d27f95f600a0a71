#pragma once
// Base of records built from one result row (column name -> value). The base builds nothing.
#include <any>
#include <map>
#include <memory>
#include <string>

namespace ws {

class SqlDataBase {
public:
    virtual ~SqlDataBase() = default;
    virtual std::shared_ptr<SqlDataBase> InitWithSqlData(const std::map<std::string, std::any>& /*data*/) {
        return nullptr;
    }
};

}  // namespace ws
