-- Tax benefits of the ICMS group items: the benefit catalogue, the ICMS history entries of
-- the fiscal bookkeeping, the formula texts and substitution fields of the package
-- ORBEX_VEN.PKG_GRUPO_ICMS_BENEFICIOFISCAL, and the companies the session's user may use.
CREATE SCHEMA IF NOT EXISTS pkg_grupo_icms_beneficiofiscal;  -- package ORBEX_VEN.PKG_GRUPO_ICMS_BENEFICIOFISCAL

CREATE SEQUENCE IF NOT EXISTS orbex_ven.sq_grupo_icms_beneficio_fiscal START WITH 1000;

-- The companies the session's user may work with (CODIGO_EMPRESA 0 in USUARIO_EMPRESA grants all).
CREATE OR REPLACE VIEW orbex.empresas_permitidas AS
  SELECT e.codigo_empresa
    FROM orbex_fis.empresa e
   WHERE orbex.permissao_empresa(e.codigo_empresa) = 1;

CREATE TABLE IF NOT EXISTS orbex_ven.beneficio_fiscal (
  codigo_beneficio_fiscal    varchar2(10) PRIMARY KEY,
  descricao_beneficio_fiscal varchar2(100) NOT NULL
);
CREATE OR REPLACE VIEW orbex_ven.v_beneficio_fiscal AS
  SELECT codigo_beneficio_fiscal, descricao_beneficio_fiscal FROM orbex_ven.beneficio_fiscal;

-- ICMS history entries of the assessment; TIPO 'E' deduction, 'D' debit, otherwise credit.
CREATE TABLE IF NOT EXISTS orbex_fis.historico_icms (
  id_historico_icms              numeric PRIMARY KEY,
  descricao                      varchar2(200) NOT NULL,
  tipo                           varchar2(1),
  estorno                        numeric(1) DEFAULT 0,
  codigo_subitem                 varchar2(20),
  descricao_fundamentacao_legal  varchar2(400)
);

-- The formula of a benefit, per state ('*' any state); the third argument 'N' asks for the
-- text without the variables' meanings, as the lists show it.
CREATE TABLE IF NOT EXISTS orbex_ven.formula_beneficio_fiscal (
  beneficio_fiscal varchar2(10) NOT NULL,
  uf               varchar2(2)  NOT NULL,
  formula          varchar2(4000) NOT NULL,
  PRIMARY KEY (beneficio_fiscal, uf)
);
-- The substitution fields the observation of a benefit may hold.
CREATE TABLE IF NOT EXISTS orbex_ven.variavel_dados_inf_efd (
  beneficio_fiscal varchar2(10) NOT NULL,
  campo            varchar2(60) NOT NULL,
  significado      varchar2(200),
  PRIMARY KEY (beneficio_fiscal, campo)
);

CREATE OR REPLACE FUNCTION pkg_grupo_icms_beneficiofiscal.formula_beneficio(
  p_beneficio_fiscal text, p_uf text, p_resumida text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT f.formula
    FROM orbex_ven.formula_beneficio_fiscal f
   WHERE f.beneficio_fiscal = p_beneficio_fiscal
     AND f.uf IN (coalesce(p_uf, '*'), '*')
   ORDER BY (f.uf = '*')
   LIMIT 1
$$;
CREATE OR REPLACE FUNCTION pkg_grupo_icms_beneficiofiscal.formula_beneficio(
  p_beneficio_fiscal text, p_uf text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT pkg_grupo_icms_beneficiofiscal.formula_beneficio(p_beneficio_fiscal, p_uf, 'S')
$$;

CREATE OR REPLACE FUNCTION pkg_grupo_icms_beneficiofiscal.ppl_variaveis_dados_inf_efd()
RETURNS TABLE (beneficio_fiscal varchar2, campo varchar2, significado varchar2)
LANGUAGE sql STABLE AS $$
  SELECT v.beneficio_fiscal, v.campo, v.significado
    FROM orbex_ven.variavel_dados_inf_efd v
   ORDER BY v.beneficio_fiscal, v.campo
$$;

INSERT INTO orbex_ven.beneficio_fiscal (codigo_beneficio_fiscal, descricao_beneficio_fiscal) VALUES
  ('CP', 'Crédito Presumido'),
  ('ID', 'Isenção/Diferimento'),
  ('RB', 'Redução de Base de Cálculo')
ON CONFLICT DO NOTHING;
