// The exchange layer: a club's data in and out of other files (CSV import, CSV and SQLite
// export, the merge of two databases, duplicate players). Its own files sit beside this one.
