-- Session defaults of the stand-in database. Database-level settings are not copied when a
-- database is cloned from this one, so the procedure stays in the database and every clone
-- calls it once (the build script and the test harness do).
CREATE EXTENSION IF NOT EXISTS orafce;
CREATE EXTENSION IF NOT EXISTS pgcrypto;
CREATE SCHEMA IF NOT EXISTS orbex_sessao;
CREATE OR REPLACE PROCEDURE orbex_sessao.configura_banco()
LANGUAGE plpgsql AS $$
DECLARE
  db text := current_database();
BEGIN
  -- DUAL and orafce's functions live in schema oracle; DATE then means oracle.date.
  EXECUTE format('ALTER DATABASE %I SET search_path = "$user", oracle, pg_catalog, public', db);
  -- Text dates "dd/mm/yyyy" read as the library's short date format.
  EXECUTE format('ALTER DATABASE %I SET datestyle = %L', db, 'ISO, DMY');
  -- orafce's SYSDATE answers in the server's zone instead of GMT.
  EXECUTE format('ALTER DATABASE %I SET orafce.timezone = %L', db, current_setting('TimeZone'));
  -- 'a' || NULL is 'a' for VARCHAR2, as on the original server.
  EXECUTE format('ALTER DATABASE %I SET orafce.varchar2_null_safe_concat = on', db);
  EXECUTE format('ALTER DATABASE %I SET lc_messages = %L', db, 'C');
END $$;
CALL orbex_sessao.configura_banco();
