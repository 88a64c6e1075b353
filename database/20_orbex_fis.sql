-- Schema ORBEX_FIS: companies, tax situations and accounting inconsistencies.
CREATE SCHEMA orbex_fis;
CREATE SCHEMA pkg_inconsistencia_contabil;  -- package ORBEX_FIS.PKG_INCONSISTENCIA_CONTABIL

CREATE TABLE orbex_fis.empresa (
  codigo_empresa numeric PRIMARY KEY,
  razao_social   varchar2(100) NOT NULL,
  nome_fantasia  varchar2(60),
  cnpj           varchar2(18),
  uf             varchar2(2),
  ramo_atividade varchar2(2),
  logotipo       bytea
);

CREATE TABLE orbex_fis.situacao_tributaria (
  codigo_situacao_tributaria varchar2(3) PRIMARY KEY,
  descricao                  varchar2(200) NOT NULL,
  substituicao_tributaria    numeric(1) DEFAULT 0,
  diferimento                numeric(1) DEFAULT 0,
  tributacao_monofasica      numeric(1) DEFAULT 0
);

-- Inconsistencies recorded by a failed online accounting; private to each session.
CREATE TABLE orbex_sessao.inconsistencia_contabilizacao (
  sessao         text NOT NULL DEFAULT orbex.sessao_id(),
  codigo_empresa numeric,
  data           date,
  chave          numeric,
  especie        varchar2(20),
  documento      varchar2(60),
  descricao_erro varchar2(4000)
);
CREATE INDEX ON orbex_sessao.inconsistencia_contabilizacao (sessao);
CREATE TRIGGER inconsistencia_limpa BEFORE INSERT ON orbex_sessao.inconsistencia_contabilizacao
  FOR EACH STATEMENT EXECUTE FUNCTION orbex_sessao.antes_de_gravar();
CREATE VIEW orbex_fis.inconsistencia_contabilizacao AS
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM orbex_sessao.inconsistencia_contabilizacao
   WHERE sessao = orbex.sessao_id()
  WITH CHECK OPTION;

-- The accounting routines note each inconsistency with REGISTRA before they raise their
-- CTB_ONLINE error. The notes travel through a session-named pipe, which (unlike a table)
-- survives the rollback of the failed statement, as the original package state does.
CREATE FUNCTION pkg_inconsistencia_contabil.nome_pipe() RETURNS text
LANGUAGE sql STABLE AS $$ SELECT 'ctb_inconsistencia_' || orbex.sessao_id() $$;

CREATE FUNCTION pkg_inconsistencia_contabil.registra(
  p_empresa numeric, p_data date, p_chave numeric, p_especie text, p_documento text,
  p_descricao text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM dbms_pipe.pack_message(coalesce(p_empresa::text, ''));
  PERFORM dbms_pipe.pack_message(coalesce(to_char(p_data, 'YYYY-MM-DD HH24:MI:SS'), ''));
  PERFORM dbms_pipe.pack_message(coalesce(p_chave::text, ''));
  PERFORM dbms_pipe.pack_message(coalesce(p_especie, ''));
  PERFORM dbms_pipe.pack_message(coalesce(p_documento, ''));
  PERFORM dbms_pipe.pack_message(coalesce(p_descricao, ''));
  IF dbms_pipe.send_message(pkg_inconsistencia_contabil.nome_pipe(), 0) <> 0 THEN
    RAISE EXCEPTION 'Não foi possível registrar a inconsistência contábil';
  END IF;
END $$;

-- Moves the noted inconsistencies into INCONSISTENCIA_CONTABILIZACAO.
CREATE PROCEDURE pkg_inconsistencia_contabil.grava_inconsistencia()
LANGUAGE plpgsql AS $$
DECLARE
  v text[];
BEGIN
  WHILE dbms_pipe.receive_message(pkg_inconsistencia_contabil.nome_pipe(), 0) = 0 LOOP
    v := ARRAY[dbms_pipe.unpack_message_text(), dbms_pipe.unpack_message_text(),
               dbms_pipe.unpack_message_text(), dbms_pipe.unpack_message_text(),
               dbms_pipe.unpack_message_text(), dbms_pipe.unpack_message_text()];
    INSERT INTO orbex_fis.inconsistencia_contabilizacao
      (codigo_empresa, data, chave, especie, documento, descricao_erro)
    VALUES (nullif(v[1], '')::numeric, to_date(nullif(v[2], ''), 'YYYY-MM-DD HH24:MI:SS'),
            nullif(v[3], '')::numeric, nullif(v[4], ''), nullif(v[5], ''), nullif(v[6], ''));
  END LOOP;
END $$;

-- Forgets every noted inconsistency that was not recorded.
CREATE PROCEDURE pkg_inconsistencia_contabil.zera_inconsistencia()
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM dbms_pipe.purge(pkg_inconsistencia_contabil.nome_pipe());
END $$;
