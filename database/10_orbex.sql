-- Schema ORBEX: the suite's session and configuration objects.
CREATE SCHEMA orbex;
-- schema orbex_sessao (base tables behind the session-private views) comes from 00_settings.sql
CREATE SCHEMA pkg_orbex;      -- package ORBEX.PKG_ORBEX
CREATE SCHEMA pkg_erro;       -- package ORBEX.PKG_ERRO

-- Identity of the current server session: backend pid plus its start time, so a pid
-- reused by a later session never sees an earlier session's rows.
CREATE FUNCTION orbex.sessao_id() RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
  v text := current_setting('orbex.sessao_id', true);
BEGIN
  IF v IS NULL OR v = '' THEN
    SELECT pg_backend_pid()::text || ':' || to_char(backend_start, 'YYYYMMDDHH24MISSUS')
      INTO v FROM pg_stat_activity WHERE pid = pg_backend_pid();
    PERFORM set_config('orbex.sessao_id', v, false);
  END IF;
  RETURN v;
END $$;

-- Removes the rows that sessions no longer alive left in the session-private tables.
CREATE FUNCTION orbex_sessao.limpa_sessoes_encerradas() RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
  t text;
BEGIN
  FOR t IN SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
            WHERE n.nspname = 'orbex_sessao' AND c.relkind = 'r' LOOP
    EXECUTE format('DELETE FROM orbex_sessao.%I WHERE sessao NOT IN ('
                   'SELECT pid::text || '':'' || to_char(backend_start, ''YYYYMMDDHH24MISSUS'') '
                   'FROM pg_stat_activity WHERE backend_start IS NOT NULL)', t);
  END LOOP;
END $$;

-- Statement trigger of the private tables: the first write of a session clears what
-- ended sessions left behind.
CREATE FUNCTION orbex_sessao.antes_de_gravar() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  IF coalesce(current_setting('orbex.sessao_limpa', true), '') = '' THEN
    PERFORM orbex_sessao.limpa_sessoes_encerradas();
    PERFORM set_config('orbex.sessao_limpa', '1', false);
  END IF;
  RETURN NULL;
END $$;

-- Host session table: parameters the host leaves for the library.
CREATE TABLE orbex_sessao.orbex_session (
  sessao  text NOT NULL DEFAULT orbex.sessao_id(),
  name    varchar2(100),
  c_value varchar2(4000),
  n_value numeric
);
CREATE INDEX ON orbex_sessao.orbex_session (sessao);
CREATE TRIGGER orbex_session_limpa BEFORE INSERT ON orbex_sessao.orbex_session
  FOR EACH STATEMENT EXECUTE FUNCTION orbex_sessao.antes_de_gravar();
CREATE VIEW orbex.orbex_session AS
  SELECT name, c_value, n_value FROM orbex_sessao.orbex_session
   WHERE sessao = orbex.sessao_id()
  WITH CHECK OPTION;

-- Key lists read by statements as IN-lists.
CREATE TABLE orbex_sessao.clausula_in (
  sessao   text NOT NULL DEFAULT orbex.sessao_id(),
  chave    numeric NOT NULL,
  numero   numeric,
  data     date,
  caracter varchar2(4000)
);
CREATE INDEX ON orbex_sessao.clausula_in (sessao, chave);
CREATE TRIGGER clausula_in_limpa BEFORE INSERT ON orbex_sessao.clausula_in
  FOR EACH STATEMENT EXECUTE FUNCTION orbex_sessao.antes_de_gravar();
CREATE VIEW orbex.clausula_in AS
  SELECT chave, numero, data, caracter FROM orbex_sessao.clausula_in
   WHERE sessao = orbex.sessao_id()
  WITH CHECK OPTION;

-- The suite's configuration, a single row.
CREATE TABLE orbex.config_orbex (
  id                            numeric(1) PRIMARY KEY DEFAULT 1 CHECK (id = 1),
  plano_contas_unificado        numeric(1) DEFAULT 0,
  utiliza_fundersul             numeric(1) DEFAULT 0,
  utiliza_credito_presumido     numeric(1) DEFAULT 0,
  utiliza_icms_st_antecipado    numeric(1) DEFAULT 0,
  utiliza_ordem_recebimento     numeric(1) DEFAULT 0,
  lotes_abate_manual_reservados numeric DEFAULT 0
);

-- Users of the suite: insert/update/delete restrictions and the companies they may use.
-- USUARIO holds the database user name in upper case, as the suite's catalog reports it.
CREATE TABLE orbex.usuario (
  usuario   varchar2(30) PRIMARY KEY CHECK (usuario = upper(usuario)),
  nome      varchar2(100),
  no_insert numeric(1) NOT NULL DEFAULT 0 CHECK (no_insert IN (0, 1)),
  no_update numeric(1) NOT NULL DEFAULT 0 CHECK (no_update IN (0, 1)),
  no_delete numeric(1) NOT NULL DEFAULT 0 CHECK (no_delete IN (0, 1))
);
-- CODIGO_EMPRESA 0 grants every company.
CREATE TABLE orbex.usuario_empresa (
  usuario        varchar2(30) NOT NULL REFERENCES orbex.usuario ON DELETE CASCADE,
  codigo_empresa numeric NOT NULL,
  PRIMARY KEY (usuario, codigo_empresa)
);

-- The session's database user as the suite names it.
CREATE FUNCTION orbex.usuario_sessao() RETURNS text
LANGUAGE sql STABLE AS $$ SELECT upper(session_user::text) $$;

-- Current company of the session (package state: lives as long as the session).
CREATE FUNCTION pkg_orbex.set_empresa(p_empresa numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('orbex.empresa', coalesce(p_empresa::text, ''), false);
END $$;

CREATE FUNCTION pkg_orbex.get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('orbex.empresa', true), '')::numeric
$$;

CREATE FUNCTION pkg_orbex.restricao(p_coluna text) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
  r orbex.usuario%ROWTYPE;
BEGIN
  SELECT * INTO r FROM orbex.usuario WHERE usuario = orbex.usuario_sessao();
  IF NOT FOUND THEN
    RETURN 0;
  END IF;
  RETURN CASE p_coluna WHEN 'INSERT' THEN r.no_insert
                       WHEN 'UPDATE' THEN r.no_update
                       WHEN 'DELETE' THEN r.no_delete END;
END $$;

CREATE FUNCTION pkg_orbex.get_no_insert() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT pkg_orbex.restricao('INSERT') $$;
CREATE FUNCTION pkg_orbex.get_no_update() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT pkg_orbex.restricao('UPDATE') $$;
CREATE FUNCTION pkg_orbex.get_no_delete() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT pkg_orbex.restricao('DELETE') $$;

-- 1 when the session's user may work with the company, 0 otherwise.
CREATE FUNCTION orbex.permissao_empresa(p_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM orbex.usuario_empresa ue
                            WHERE ue.usuario = orbex.usuario_sessao()
                              AND ue.codigo_empresa IN (p_empresa, 0))
              THEN 1 ELSE 0 END::numeric
$$;

-- Session language settings: dates as dd/mm/yyyy, Brazilian number formats.
CREATE PROCEDURE orbex.set_nls_parameters()
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('datestyle', 'ISO, DMY', false);
  PERFORM set_config('orafce.nls_date_format', 'DD/MM/YYYY', false);
  PERFORM set_config('lc_numeric', 'C', false);
END $$;
